# Writes window_texts.h into the tests' build folder from tests/window.json, the description of
# the window the tests hold the program to: the messages as constants for the calculator's tests
# (which have no JSON reader), and the whole description as text for the window's tests. Made
# again whenever the description changes.
set(description ${CMAKE_CURRENT_LIST_DIR}/window.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${description})
file(READ ${description} json)

# A C++ raw string literal of text (no text holds the delimiter's closing ")text").
function(vendrel_literal out text)
    if(text MATCHES "\\)text\"")
        message(FATAL_ERROR "${description}: a text holds )text\"")
    endif()
    set(${out} "R\"text(${text})text\"" PARENT_SCOPE)
endfunction()

# One text at a path of keys in the description.
function(vendrel_text out)
    string(JSON value GET "${json}" ${ARGN})
    vendrel_literal(literal "${value}")
    set(${out} "${literal}" PARENT_SCOPE)
endfunction()

set(fields "")
string(JSON count LENGTH "${json}" fieldChecks)
math(EXPR last "${count} - 1")
foreach(k RANGE ${last})
    set(row "")
    foreach(key field empty zero badCharacter outOfRange)
        vendrel_text(text fieldChecks ${k} ${key})
        string(APPEND row " ${text},")
    endforeach()
    string(APPEND fields "    {${row}},\n")
endforeach()
set(examples "")
string(JSON count LENGTH "${json}" examples)
math(EXPR last "${count} - 1")
foreach(k RANGE ${last})
    vendrel_text(text examples ${k})
    string(APPEND examples " ${text},")
endforeach()
vendrel_text(no_network messages noNetwork)
vendrel_text(opposite_signs messages oppositeSigns)
vendrel_text(results_out_of_range messages resultsOutOfRange)
vendrel_text(box_title messageBox title)
vendrel_literal(whole "${json}")

file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/window_texts.h CONTENT [=[
#pragma once

// Made by the build from tests/window.json, the texts the user reads: do not edit.
namespace window_texts {

// One input field's messages, in the order the fields are checked.
struct FieldTexts
{
    const char* field;        // the field's object name
    const char* empty;        // its text is empty
    const char* zero;         // its text is "0", or reads as zero
    const char* badCharacter; // a character is not allowed, or no number starts the text
    const char* outOfRange;   // its number is beyond what a double holds
};

// f (Text1), RL (Text2), Rs (Text3).
inline constexpr FieldTexts FIELDS[] = {
@fields@};

// The example numbers the refusals give.
inline constexpr const char* EXAMPLES[] = {@examples@ };

// RL equals Rs: no network is needed.
inline constexpr const char* NO_NETWORK = @no_network@;
// One resistance negative, the other positive.
inline constexpr const char* OPPOSITE_SIGNS = @opposite_signs@;
// L or C beyond what a double holds.
inline constexpr const char* RESULTS_OUT_OF_RANGE = @results_out_of_range@;
// The message box's title.
inline constexpr const char* BOX_TITLE = @box_title@;

// The whole description (UTF-8 JSON), for the tests that read the window's controls from it.
inline constexpr char DESCRIPTION[] = @whole@;

} // namespace window_texts
]=] @ONLY)
