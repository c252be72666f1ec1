; The Windows installer: the staged program in Program Files, a Start-menu entry with its icon,
; and an uninstaller in Windows' list of programs that removes exactly what was installed.
; Made by scripts/windows-build.sh, which defines VERSION, STAGE (the staged folder), ICON,
; OUTFILE and FILES (the generated list of staged files and folders for the uninstaller).
; Runs silently with /S; the uninstaller too.

Unicode true
; The 64-bit stub: the program is 64-bit only, and the default 32-bit stub needs a 32-bit
; Windows (or Wine) to run at all.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "RADUZEZE"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\RADUZEZE"
; The uninstaller beside the program also tells the program that it runs installed, so it keeps
; its settings per user (Is_installed_layout in src/settings/settings_location.cpp).
!define UNINSTALLER "uninstall.exe"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\raduzeze.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Italian"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "Varuvor"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Varuvor"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "${PRODUCT} needs a 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "RADUZEZE" main
    SectionIn RO
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    ; For every user of the PC, as the program is.
    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\raduzeze.exe" "" "$INSTDIR\raduzeze.exe" 0 \
        SW_SHOWNORMAL "" "Configure and watch load-cell weight transmitters on a MODBUS ASCII bus"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Varuvor"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\raduzeze.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    SectionGetSize ${main} $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; What was installed, file by file, so that a folder chosen with other things in it keeps
    ; them; then the folders, each only once empty.
    !include "${FILES}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"

    SetShellVarContext all
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"

    ; The settings of the user who uninstalls: the program's own files, and their folder once
    ; nothing else is in it.
    SetShellVarContext current
    Delete "$APPDATA\raduzeze\prog.ini"
    Delete "$APPDATA\raduzeze\Strum.ini"
    Delete "$APPDATA\raduzeze\ports.ini"
    RMDir "$APPDATA\raduzeze"
SectionEnd
