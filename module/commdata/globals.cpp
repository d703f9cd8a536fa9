#include "module/commdata/globals.h"

TMat4D* DataCube = nullptr;
TIntMatrix* MaskMatrix = nullptr;
TSpecCollection* SpecCollection = nullptr;
TMetaData* MetaData = nullptr;
TLingvar2000* GlobalTranslator = nullptr;
TRLData* ErrorLog = nullptr;
std::vector<std::string>* RecentFiles = nullptr;
std::vector<std::string>* ColorMapList = nullptr;

std::string ProgramDir;
std::string WorkDir;
std::string ScratchDir;
std::string ScriptDir;
bool HomeDirReadOnly = false;
bool WorkDirReadOnly = false;

bool EscClosesDialogs = true;
double BgPhotoPercentile = 1.0;
Integer PercentileSampleSize = 50000;
bool ActionLogEnabled = true;
Integer ActionLogLimitKB = 10000;
bool KeepCubeAspect = true;

std::array<detail::TTableRecord, detail::RecordTableSize + 1> RecordTable;
Integer RecordCount = 0;

namespace detail {
THostDefaults HostDefaults;
}  // namespace detail
