#pragma once
// Start-up and shutdown of the host-exchange unit, and the loaders they run.
//
// The start-up, in this order: seeds the random generator; creates DataCube, MaskMatrix, SpecCollection and
// MetaData; sets the settings (globals.h); reads the recent files; initialises RecordTable; creates
// GlobalTranslator; tests whether ProgramDir can be written (a warning when not); loads the
// host's language table ProgramDir + "quarnelo.itl" when there is one, whose "[$dlglanguage$]=" line sets
// DialogLanguage (the per-language source "quarnelo-eng.itl", "-ger", "-fra" or "-esp" is first copied over it
// unless the program's folder is read-only); settles WorkDir, ScratchDir and ScriptDir from the registry key
// QuarneloKey (defaults written back when a value is empty, missing folders created); tests whether WorkDir can be
// written; lists the colour maps and loads the host's error log.
//
// When the working or the scratch directory cannot be used, an error box shows the host's translation of
// "MSG_WORKDIR_READONLY" or "MSG_SCRATCHDIR_READONLY" and the directory dialog (the installed directory chooser,
// FrmSelDir in the program) lets the user choose another one, which is stored in the registry; cancelling it ends
// the process through Halt(StartupHaltCode) before any window exists, and nothing is written for the host. The
// message boxes and the dialog go through the platform's dialog provider.

#include <string>

namespace detail {

// The host's key in the registry of the current user; its subkey "lastfiles" holds the recent files.
inline constexpr const char* QuarneloKey = "\\Software\\Zemra\\Quarnelo";
inline constexpr const char* LastFilesKey = "\\Software\\Zemra\\Quarnelo\\lastfiles";
// Exit code of a start-up that the user or an unusable script directory ended.
inline constexpr int StartupHaltCode = 1;

// The dialog in which the user chooses a directory in place of Dir, under Caption: true with Dir the directory
// chosen, false when the user cancelled.
using TDirectoryChooser = bool (*)(std::string& Dir, const std::string& Caption);
// Installs the start-up's directory dialog; the program installs ShowDirectoryDialog (module/seldir.h), whose
// dialog reads the settings of globals.h. Without one a directory that cannot be used ends the start-up as if
// the user had cancelled.
void SetDirectoryChooser(TDirectoryChooser Chooser);

// The start-up above; only the first of nested calls runs it. Errors of the registry, and of a host language
// table that exists but cannot be read, pass to the caller.
void InitializeCommdata();
// The shutdown: after the call that matches the first InitializeCommdata, frees every object the start-up made
// (also after a start-up that ended early) and empties the directories, lists and tables.
void FinalizeCommdata();

}  // namespace detail

// Fills RecentFiles from the registry: "nfiles" of detail::LastFilesKey values "f001", "f002" ... in order, a
// missing one as an empty entry. A count that is no decimal number counts as 0; at most 999 entries (the names
// have three digits).
void LoadRecentFiles();
// Fills ColorMapList with the names (without folder, extension kept) of the files WorkDir + "colormaps/*.colmap".
void LoadColorMapList();
// Every record of RecordTable back to its initial values; RecordCount 0.
void InitRecordTable();
