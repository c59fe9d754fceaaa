# Read by the CMake run of qtbase's configure (CMAKE_PROJECT_INCLUDE) for the Windows and the web
# builds: it changes how qtbase's libraries are compiled, not a line of their source, and so not
# what they do. With -unity-build, Qt's CMake still compiles Gui and the bundled HarfBuzz a file at
# a time (Gui for the sake of X11's and Windows' headers, which these builds either lack or keep
# to the files left out below; HarfBuzz by default for bundled libraries), and the two are about
# half the CPU time of the whole build.
include_guard(GLOBAL)

# Gui's sources that do not compile together with the others, for Windows: the Direct3D 12
# backend repeats names the Direct3D 11 one defines (aligned, rtData), the GDI font engine a
# structure of the font database's (OS2Table).
set(vendrel_gui_alone rhi/qrhid3d12.cpp text/windows/qwindowsfontengine.cpp)

function(vendrel_qt_unity_build)
    if(TARGET Gui)
        set_property(TARGET Gui PROPERTY UNITY_BUILD ON)
        get_target_property(dir Gui SOURCE_DIR)
        foreach(source IN LISTS vendrel_gui_alone)
            set_property(SOURCE "${dir}/${source}" TARGET_DIRECTORY Gui
                PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
        endforeach()
    endif()
    if(TARGET BundledHarfbuzz)
        # HarfBuzz is written to be compiled as one file (its own src/harfbuzz.cc does so).
        set_property(TARGET BundledHarfbuzz PROPERTY UNITY_BUILD ON)
        set_property(TARGET BundledHarfbuzz PROPERTY UNITY_BUILD_BATCH_SIZE 0)
        # Its subsetting (hb-subset*.cc) serves only Qt's PDF writer, which these builds leave
        # out: nothing else calls it (harfbuzz.cc, the library without it, leaves it out too).
        if(NOT QT_FEATURE_pdf)
            get_target_property(dir BundledHarfbuzz SOURCE_DIR)
            get_target_property(sources BundledHarfbuzz SOURCES)
            list(FILTER sources INCLUDE REGEX "(^|/)hb-subset[^/]*\\.cc$")
            foreach(source IN LISTS sources)
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}")
                set_property(SOURCE "${source}" TARGET_DIRECTORY BundledHarfbuzz
                    PROPERTY HEADER_FILE_ONLY ON)
            endforeach()
        endif()
    endif()
endfunction()

# After the whole tree is read, when every target exists.
cmake_language(DEFER CALL vendrel_qt_unity_build)
