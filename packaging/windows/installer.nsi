; The Windows installer: installs the program for all users under Program
; Files, with a Start-menu entry, one beside it for the teacher's report of the
; journal (the program with --report, which opens the report in the browser),
; an optional desktop shortcut, an uninstaller listed in "Programs and
; Features", and the journal's path as the teacher gives it (the system
; settings the program reads: HKLM\Software\computer-architecture, value
; "journal").
;
;   makensis -DVERSION=1.0.0 -DSTAGE=folder-with-the-program -DOUTFILE=setup.exe installer.nsi
; (tools/windows/make-packages.sh writes STAGE and STAGE.files.nsh, the list of
; its files that the uninstaller removes).
;
; A room's computers install it silently:
;   computer-architecture-1.0.0-setup.exe /S /JOURNAL=\\server\class\journal.csv
; (a path with spaces in quotes: /JOURNAL="\\server\5 класс\journal.csv", or
; the whole option in quotes, "/JOURNAL=\\server\5 класс\journal.csv")
; /NODESKTOP leaves out the desktop shortcut; /D=folder (last) chooses the folder.

; A 64-bit installer for a 64-bit program: it runs where the program runs.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "nsDialogs.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!ifndef VERSION
    !error "VERSION is not given"
!endif
!ifndef STAGE
    !error "STAGE (the folder with the program and its libraries) is not given"
!endif
!ifndef OUTFILE
    !define OUTFILE "computer-architecture-${VERSION}-setup.exe"
!endif

!define PRODUCT "Архитектура компьютера"
!define EXE "computer-architecture.exe"
; The report's Start-menu entry: named after the program, so that it stands
; beside the program's own entry in the menu's alphabetical list.
!define REPORT_LINK "${PRODUCT} — отчёт по журналу результатов"
!define SETTINGS_KEY "Software\computer-architecture"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\computer-architecture"

; In quotes, as Russian names a program inside a sentence ("Программа установит «…»").
Name "«${PRODUCT}»"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${PRODUCT}»"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "См. LICENSE"

!define MUI_ICON "${STAGE}\computer-architecture.ico"
!define MUI_UNICON "${STAGE}\computer-architecture.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
Page custom JournalPage JournalPageLeave
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

Var Journal
Var JournalField

Function .onInit
    SetRegView 64
    SetShellVarContext all
    ; The path given before stays unless the teacher changes it.
    ReadRegStr $Journal HKLM "${SETTINGS_KEY}" "journal"
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/JOURNAL=" $R1
    ${If} ${Errors}
        Call QuotedJournalOption
    ${EndIf}
    ${IfNot} ${Errors}
        ; A path with spaces comes in quotes: /JOURNAL="\\server\5 класс\journal.csv"
        ; the quotes are not part of it.
        StrCpy $R2 $R1 1
        ${If} $R2 == '"'
            StrCpy $R1 $R1 "" 1
        ${EndIf}
        StrCpy $R2 $R1 "" -1
        ${If} $R2 == '"'
            StrCpy $R1 $R1 -1
        ${EndIf}
        StrCpy $Journal $R1
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/NODESKTOP" $R1
    ${IfNot} ${Errors}
        SectionSetFlags 1 0
    ${EndIf}
FunctionEnd

; The option in quotes whole, "/JOURNAL=\\server\5 класс\journal.csv", as
; Windows writes an argument with spaces when a deployment tool or a script
; hands it over: ${GetOptions} does not look inside quotes. In: $R0, the
; command line's parameters. Out: $R1, the path up to the closing quote; the
; error flag when there is no such option.
Function QuotedJournalOption
    StrLen $R3 $R0
    StrCpy $R4 0
    ${Do}
        ${If} $R4 >= $R3
            SetErrors
            Return
        ${EndIf}
        StrCpy $R5 $R0 10 $R4
        ${If} $R5 == '"/JOURNAL='
            ${Break}
        ${EndIf}
        IntOp $R4 $R4 + 1
    ${Loop}
    IntOp $R4 $R4 + 10
    StrCpy $R1 $R0 "" $R4
    StrCpy $R4 0
    ${Do}
        StrCpy $R5 $R1 1 $R4
        ${If} $R5 == ""
        ${OrIf} $R5 == '"'
            ${Break}
        ${EndIf}
        IntOp $R4 $R4 + 1
    ${Loop}
    StrCpy $R1 $R1 $R4
    ClearErrors
FunctionEnd

Function JournalPage
    !insertmacro MUI_HEADER_TEXT "Журнал результатов" "Куда записывать результаты тестов"
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 48u "Программа может записывать результат каждого теста в общий журнал (файл CSV), обычно в папке, общей для всего класса, например \\сервер\класс\журнал.csv. У учеников должно быть право на запись в эту папку.$\r$\n$\r$\nОставьте поле пустым, чтобы результаты не записывались."
    Pop $0
    ${NSD_CreateLabel} 0 54u 100% 10u "Путь к журналу:"
    Pop $0
    ${NSD_CreateText} 0 66u 100% 12u "$Journal"
    Pop $JournalField
    ${NSD_SetFocus} $JournalField
    nsDialogs::Show
FunctionEnd

Function JournalPageLeave
    ${NSD_GetText} $JournalField $Journal
FunctionEnd

Section "Программа" SecProgram
    SectionIn RO
    SetRegView 64
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
    CreateShortCut "$SMPROGRAMS\${REPORT_LINK}.lnk" "$INSTDIR\${EXE}" "--report" "$INSTDIR\${EXE}" 0 \
        SW_SHOWNORMAL "" "Отчёт по журналу результатов: открыть в браузере"

    ${If} $Journal == ""
        DeleteRegValue HKLM "${SETTINGS_KEY}" "journal"
    ${Else}
        WriteRegStr HKLM "${SETTINGS_KEY}" "journal" "$Journal"
    ${EndIf}

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Ярлык на рабочем столе" SecDesktop
    CreateShortCut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
SectionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; The journal itself is the teacher's and stays where it is; only its setting goes.
Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${REPORT_LINK}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    ; Only what was installed: the folder may have been chosen with other files in it.
    !include "${STAGE}.files.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${SETTINGS_KEY}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
