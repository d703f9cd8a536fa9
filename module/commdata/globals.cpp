#include "module/commdata/globals.h"

std::unique_ptr<TMat4D> DataCube;
std::unique_ptr<TIntMatrix> MaskMatrix;
std::unique_ptr<TSpecCollection> SpecCollection;
std::unique_ptr<TMetaData> MetaData;
std::unique_ptr<TLingvar2000> GlobalTranslator;
std::unique_ptr<TRLData> ErrorLog;
std::unique_ptr<std::vector<std::string>> RecentFiles;
std::unique_ptr<std::vector<std::string>> ColorMapList;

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

const TMat4D& detail::FilledDataCube() {
  if (DataCube == nullptr || DataCube->NrOfColumns() < 1 || DataCube->NrOfRows() < 1)
    throw EQuarnelo("no data cube");
  return *DataCube;
}
