#pragma once
// The process-wide objects, directories and settings of the host-exchange unit. The start-up (startup.h) creates
// and sets them before the main window exists; they live until the shutdown and are read and written directly.
// Each object is owned by its pointer here and made without an owner: empty before the start-up, freed and empty
// again after the shutdown. Directories end in "/".

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "module/Lingvar2000.h"
#include "module/commdata/metadata.h"
#include "module/collection/collection.h"
#include "suite/foundation/KRD_replist.h"
#include "suite/numerics/KRD_matrix.h"

extern std::unique_ptr<TMat4D> DataCube;        // the hyperspectral cube: columns x rows x layers x time slots
extern std::unique_ptr<TIntMatrix> MaskMatrix;  // the pixel mask of the data set
extern std::unique_ptr<TSpecCollection> SpecCollection;
extern std::unique_ptr<TMetaData> MetaData;
extern std::unique_ptr<TLingvar2000> GlobalTranslator;  // the host's language table, application name "quarnelo"
extern std::unique_ptr<TRLData> ErrorLog;               // the host's error log
extern std::unique_ptr<std::vector<std::string>> RecentFiles;   // the host's recent files
extern std::unique_ptr<std::vector<std::string>> ColorMapList;  // names of the colour-map files, without folder

extern std::string ProgramDir;  // folder of the running program
extern std::string WorkDir;     // the host's working directory
extern std::string ScratchDir;
extern std::string ScriptDir;
extern bool HomeDirReadOnly;  // the program's folder failed the write test
extern bool WorkDirReadOnly;  // the working directory failed it

extern bool EscClosesDialogs;
extern double BgPhotoPercentile;
extern Integer PercentileSampleSize;
extern bool ActionLogEnabled;
extern Integer ActionLogLimitKB;
extern bool KeepCubeAspect;

namespace detail {

// One record of RecordTable, in the field order of the host's records; strings hold at most 16, 16 and 165 bytes.
struct TTableRecord {
  Byte Kind = 17;
  Byte Flag = 0;
  Integer Number1 = 0;
  Byte Byte1 = 0;
  Integer Number2 = 0;
  std::string Short1;
  std::string Short2;
  std::string Text;
  std::array<double, 4> Values{};
  Byte Byte2 = 0;
  Integer Number3 = 4;
};

inline constexpr int RecordTableSize = 1500;

// The data cube when it exists with at least one column and one row; raises EQuarnelo "no data cube" otherwise.
const TMat4D& FilledDataCube();

}  // namespace detail

// 1-based: RecordTable[1] .. RecordTable[1500]; element 0 is unused.
extern std::array<detail::TTableRecord, detail::RecordTableSize + 1> RecordTable;
extern Integer RecordCount;
