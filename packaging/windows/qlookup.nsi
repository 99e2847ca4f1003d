; The Windows installer of QLookup: the one program file, a Start-menu entry,
; an entry in the list of installed programs, and an uninstaller that takes
; all of it away again. Installed for the current user, so no administrator
; rights are asked for: the program needs none, and a tool that watches the
; desktop's input is better not run elevated. It goes into the user's own
; folder, which the user cannot change: a per-user installer cannot write to
; Program Files.
;
; A running copy holds its program file open. Before replacing or removing
; it, the installer and the uninstaller close that copy as its close box
; does (its hooks come down) and wait for it to end; a copy that does not end
; in time makes them stop with a message and exit code 2, silent or not.
; The exit code of `uninstall.exe /S` is that of a stub that starts a copy of
; the uninstaller and ends at once; `uninstall.exe /S _?=<install folder>`
; runs in place and returns the real one.
;
; makensis -DVERSION=0.1.0 -DEXE=path\to\qlookup.exe -DICON=qlookup.ico -DOUTFILE=QLookup-Setup.exe qlookup.nsi

Unicode true
; The default stub is 32-bit, which a 64-bit-only Windows (or Wine) cannot
; run; the program is 64-bit anyway.
Target amd64-unicode

!ifndef VERSION | EXE | ICON | OUTFILE
  !error "VERSION, EXE, ICON and OUTFILE must be defined"
!endif

!include LogicLib.nsh
!include WinMessages.nsh

!define PRODUCT "QLookup"
; The class of the program's window (search_window/win32/control_ids.h).
!define WINDOW_CLASS "QLookupForm1"
; How long a running copy gets to end after it was asked to close.
!define CLOSE_DEADLINE_MS 10000
; Exit code when a running copy does not end or a file cannot be replaced.
!define EXIT_FILES_IN_USE 2
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QLookup"

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=0 "LegalCopyright" "QLookup developers"

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Asks every running copy to close, as its close box does, and waits for it
; to end; stops the installer or uninstaller when one does not.
!macro CLOSE_RUNNING_COPIES UN
Function ${UN}CloseRunningCopies
  StrCpy $R0 0 ; copies closed so far
  ${Do}
    FindWindow $0 "${WINDOW_CLASS}"
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    ${If} $R0 >= 4
      Call ${UN}StopInUse
    ${EndIf}
    IntOp $R0 $R0 + 1
    DetailPrint "Closing the running ${PRODUCT}"
    ; The process, to wait for its end: its window goes a moment before the
    ; program file is free.
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1) i'
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2' ; SYNCHRONIZE
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=${CLOSE_DEADLINE_MS}
    ${If} $2 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r2, i ${CLOSE_DEADLINE_MS}) i .r3'
      System::Call 'kernel32::CloseHandle(p r2)'
      ${If} $3 != 0
        Call ${UN}StopInUse
      ${EndIf}
    ${Else}
      ; No handle to wait on: wait for the window to go.
      StrCpy $3 0
      ${DoWhile} $3 < ${CLOSE_DEADLINE_MS}
        IsWindow $0 0 +2
        ${Break}
        Sleep 100
        IntOp $3 $3 + 100
      ${Loop}
    ${EndIf}
  ${Loop}
FunctionEnd

Function ${UN}StopInUse
  MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is running and did not close. Close ${PRODUCT}, then try again." /SD IDOK
  SetErrorLevel ${EXIT_FILES_IN_USE}
  Quit
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_COPIES ""
!insertmacro CLOSE_RUNNING_COPIES "un."

Section "Install"
  SetShellVarContext current
  Call CloseRunningCopies
  SetOutPath "$INSTDIR"
  ; A file that still cannot be written (another user's copy runs it) is
  ; skipped with the error flag set, never left for a restart.
  SetOverwrite try
  ClearErrors
  File "/oname=qlookup.exe" "${EXE}"
  ${If} ${Errors}
    Call StopInUse
  ${EndIf}
  SetOverwrite on
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\qlookup.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "QLookup developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\qlookup.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.CloseRunningCopies
  ; The program first: while it cannot go, everything else stays, the entry
  ; in the list of installed programs included, so the uninstall can be
  ; run again.
  ClearErrors
  Delete "$INSTDIR\qlookup.exe"
  ${If} ${Errors}
  ${OrIf} ${FileExists} "$INSTDIR\qlookup.exe"
    Call un.StopInUse
  ${EndIf}
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
