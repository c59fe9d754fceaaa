; The Windows installer and its uninstaller, built with Debian's makensis by windows/build_in_root
; in two runs of this script, so that each carries its own file details:
; - with UNINSTALLER (a path) defined, the run writes only the uninstaller there (the installer it
;   makes, OUTFILE, is thrown away);
; - without it, the installer, which carries that uninstaller as a file (UNINSTALLER_FILE).
; windows/build_in_root also defines VERSION, PUBLISHER, ICON, STAGE (the program folder as
; installed, vendrel.exe at its top), FILES and UNFILES (the lists of what to install and what to
; remove, made from STAGE), SIZE_KB (what the installed files take, uninstaller included) and
; OUTFILE.
;
; Who it installs for: all users of the computer (in Program Files, with administrator rights) or
; the current user alone (in the user's own programs folder, %LOCALAPPDATA%\Programs, without
; them); an administrator is asked on a page, which /AllUsers or /CurrentUser answers in a silent
; install (/S). An earlier install decides both: the new version replaces it in its folder, for
; the same users (its own uninstaller takes the earlier files away first, keeping whatever else
; the user put in that folder). /D=FOLDER (last) chooses the folder of a first install.
; A 64-bit installer for a 64-bit program: Windows itself refuses it on a 32-bit system.
Target amd64-unicode
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "nsDialogs.nsh"

Name "Vendrel"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Vendrel"
; Administrators are asked for their rights; anyone else installs for themselves, unasked.
RequestExecutionLevel highest
; Drawn at the screen's scale, not stretched (blurred) by Windows at 125 % and more.
ManifestDPIAware true
SetCompressor /SOLID lzma
BrandingText "Vendrel ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrel"

; The file details Windows shows in Properties, Details (in Italian, like the pages).
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1040 "ProductName" "Vendrel"
VIAddVersionKey /LANG=1040 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "${COPYRIGHT}"
!ifdef UNINSTALLER
VIAddVersionKey /LANG=1040 "FileDescription" "Disinstallazione di Vendrel"
VIAddVersionKey /LANG=1040 "OriginalFilename" "uninstall.exe"
; The status line at the end (the Italian default speaks of an installation).
CompletedText "Disinstallazione completata"
!else
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di Vendrel"
VIAddVersionKey /LANG=1040 "OriginalFilename" "vendrel-${VERSION}-setup.exe"
!endif

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!ifndef UNINSTALLER
!insertmacro MUI_PAGE_LICENSE "${STAGE}/licenses/Vendrel.txt"
Page custom UsersPage UsersPageLeave
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Avvia Vendrel"
!define MUI_FINISHPAGE_RUN_FUNCTION StartVendrel
!insertmacro MUI_PAGE_FINISH
!else
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!endif
!insertmacro MUI_LANGUAGE "Italian"

!ifndef UNINSTALLER

Var Admin ; 1 when the installer runs with administrator rights
Var Users ; "all" or "current"
Var Earlier ; the folder of an earlier install, empty when there is none
Var ChosenDir ; the folder /D named, empty when none
Var AllUsersButton
Var CurrentUserButton

Function .onInit
    SetRegView 64
    StrCpy $ChosenDir ""
    ${If} $INSTDIR != "$PROGRAMFILES64\Vendrel"
        StrCpy $ChosenDir $INSTDIR
    ${EndIf}
    UserInfo::GetAccountType
    Pop $0
    StrCpy $Admin 0
    ${If} $0 == "Admin"
        StrCpy $Admin 1
    ${EndIf}
    ; An earlier install, for all users or for this one.
    ReadRegStr $Earlier HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $Earlier != ""
        StrCpy $Users all
    ${Else}
        ReadRegStr $Earlier HKCU "${UNINSTALL_KEY}" "InstallLocation"
        ${If} $Earlier != ""
            StrCpy $Users current
        ${ElseIf} $Admin == 1
            StrCpy $Users all
        ${Else}
            StrCpy $Users current
        ${EndIf}
    ${EndIf}
    ${If} $Earlier == ""
        ${GetParameters} $R0
        ClearErrors
        ${GetOptions} $R0 "/CurrentUser" $R1
        ${IfNot} ${Errors}
            StrCpy $Users current
        ${EndIf}
        ClearErrors
        ${GetOptions} $R0 "/AllUsers" $R1
        ${IfNot} ${Errors}
            StrCpy $Users all
        ${EndIf}
    ${EndIf}
    ${If} $Users == all
    ${AndIf} $Admin != 1
        ${If} $Earlier != ""
            MessageBox MB_OK|MB_ICONSTOP "Vendrel è installato per tutti gli utenti di questo computer, in $Earlier: per aggiornarlo servono i diritti di amministratore." /SD IDOK
        ${Else}
            MessageBox MB_OK|MB_ICONSTOP "Per installare Vendrel per tutti gli utenti di questo computer servono i diritti di amministratore." /SD IDOK
        ${EndIf}
        SetErrorLevel 5 ; ERROR_ACCESS_DENIED
        Quit
    ${EndIf}
    Call UseUsers
FunctionEnd

; Sets the shell folders, the registry root (SHCTX) and the folder for $Users.
Function UseUsers
    ${If} $Users == all
        SetShellVarContext all
        StrCpy $INSTDIR "$PROGRAMFILES64\Vendrel"
    ${Else}
        SetShellVarContext current
        ; The user's own programs folder (FOLDERID_UserProgramFiles).
        GetKnownFolderPath $0 {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}
        ${If} $0 == ""
            StrCpy $0 "$LOCALAPPDATA\Programs"
        ${EndIf}
        StrCpy $INSTDIR "$0\Vendrel"
    ${EndIf}
    ${If} $ChosenDir != ""
        StrCpy $INSTDIR $ChosenDir
    ${EndIf}
    ${If} $Earlier != ""
        StrCpy $INSTDIR $Earlier
    ${EndIf}
FunctionEnd

Function UsersPage
    ${If} $Earlier != ""
        Abort ; an upgrade: for whom the earlier install is
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "Utenti" "Scegli per chi installare Vendrel."
    nsDialogs::Create 1018
    Pop $0
    UserInfo::GetName
    Pop $1
    ${NSD_CreateLabel} 0 0 100% 30u "Vendrel può essere installato per tutti gli utenti di questo computer, con i diritti di amministratore, o soltanto per te, nella tua cartella dei programmi."
    Pop $0
    ${NSD_CreateRadioButton} 10u 40u -10u 12u "Per tutti gli utenti di questo computer"
    Pop $AllUsersButton
    ${NSD_CreateRadioButton} 10u 56u -10u 12u "Solo per me ($1)"
    Pop $CurrentUserButton
    ${If} $Admin != 1
        EnableWindow $AllUsersButton 0
        ${NSD_CreateLabel} 22u 72u -22u 20u "Per installarlo per tutti gli utenti, avvia l'installazione come amministratore."
        Pop $0
    ${EndIf}
    ${If} $Users == all
        ${NSD_Check} $AllUsersButton
    ${Else}
        ${NSD_Check} $CurrentUserButton
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function UsersPageLeave
    ${NSD_GetState} $AllUsersButton $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $Users all
    ${Else}
        StrCpy $Users current
    ${EndIf}
    Call UseUsers
FunctionEnd

Function SkipOnUpgrade
    ${If} $Earlier != ""
        Abort ; the earlier install's folder
    ${EndIf}
FunctionEnd

Function StartVendrel
    ; Through Explorer, so that the program runs as the user, not with the installer's rights.
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\vendrel.exe"'
FunctionEnd

Section "Vendrel"
    ${If} $Earlier != ""
    ${AndIf} ${FileExists} "$Earlier\uninstall.exe"
        ; The earlier version's own uninstaller, in place: its files, entry and shortcut go.
        DetailPrint "Aggiornamento di Vendrel in $Earlier"
        ExecWait '"$Earlier\uninstall.exe" /S _?=$Earlier'
    ${EndIf}
    !include "${FILES}"
    SetOutPath "$INSTDIR"
    File "/oname=uninstall.exe" "${UNINSTALLER_FILE}"
    CreateShortcut "$SMPROGRAMS\Vendrel.lnk" "$INSTDIR\vendrel.exe" "" "$INSTDIR\vendrel.exe" 0
    ; The entry of "Apps and features": in HKLM for all users, in HKCU for the current one.
    ${GetTime} "" "L" $0 $1 $2 $3 $4 $5 $6
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Vendrel"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vendrel.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallDate" "$2$1$0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KB, as Windows reads it.
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

!else

Section "Vendrel"
    WriteUninstaller "$TEMP\uninstall.exe" ; never run: makensis writes the uninstaller at UNINSTALLER
SectionEnd

!uninstfinalize 'cp "%1" "${UNINSTALLER}"'

Function un.onInit
    SetRegView 64
    ; For all users when the entry in HKLM is this folder's, otherwise for the current user.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        UserInfo::GetAccountType
        Pop $1
        ${If} $1 != "Admin"
            MessageBox MB_OK|MB_ICONSTOP "Vendrel è installato per tutti gli utenti di questo computer: per disinstallarlo servono i diritti di amministratore." /SD IDOK
            SetErrorLevel 5 ; ERROR_ACCESS_DENIED
            Quit
        ${EndIf}
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Vendrel.lnk"
    ; Only what the installer put there: a folder the user chose may hold other files.
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd

!endif
