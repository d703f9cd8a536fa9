#pragma once
// The process-wide objects, directories and settings of the host-exchange unit. The start-up (startup.h) creates
// and sets them before the main window exists; they live until the shutdown and are read and written directly.
// The objects are owned here and made without an owner; every pointer is nullptr before the start-up and after
// the shutdown. Directories end in "/".

#include <array>
#include <string>
#include <vector>

#include "module/Lingvar2000.h"
#include "module/commdata/metadata.h"
#include "module/collection/collection.h"
#include "platform/graphics/color.h"
#include "suite/foundation/KRD_replist.h"
#include "suite/foundation/KRD_sline.h"
#include "suite/numerics/KRD_matrix.h"

extern TMat4D* DataCube;            // the hyperspectral cube: columns x rows x layers x time slots
extern TIntMatrix* MaskMatrix;      // the pixel mask of the data set
extern TSpecCollection* SpecCollection;
extern TMetaData* MetaData;
extern TLingvar2000* GlobalTranslator;  // the host's language table, application name "quarnelo"
extern TRLData* ErrorLog;               // the host's error log
extern std::vector<std::string>* RecentFiles;   // the host's recent files
extern std::vector<std::string>* ColorMapList;  // names of the colour-map files, without folder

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

// Values that the start-up sets by the host's conventions and that nothing in this program reads.
struct THostDefaults {
  std::array<TObject*, 2000> ObjectTable{};
  std::array<TObject*, 16> ObjectTable16a{};
  std::array<TObject*, 16> ObjectTable16b{};
  std::array<TObject*, 9> ObjectTable9{};
  TSLine* Line1 = nullptr;  // owned, freed by the shutdown
  TSLine* Line2 = nullptr;
  std::array<Integer, 14> Integers{};
  std::array<bool, 2> Flags{};
  Int64 Counter = 0;
  std::array<double, 2> Reals{};
  std::array<bool, 2> Switches{};
  std::array<TColor, 2> Colors{};
  Byte ByteValue = 0;
  std::array<std::string, 2> Texts;
  std::vector<Integer> IntArray;
  TDateTime Date = 0;
  std::array<TColor, 17> ColorRow{};
  std::array<TColor, 128> ClassColors{};  // 0-based
  std::array<Byte, 128> OrderBytes{};     // 0-based
};

}  // namespace detail

// 1-based: RecordTable[1] .. RecordTable[1500]; element 0 is unused.
extern std::array<detail::TTableRecord, detail::RecordTableSize + 1> RecordTable;
extern Integer RecordCount;

namespace detail {
extern THostDefaults HostDefaults;
}  // namespace detail
