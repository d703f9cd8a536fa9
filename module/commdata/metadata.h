#pragma once
// TMetaData: everything about a hyperspectral data set except its data values. The values live in a 4-D cube
// (TMat4D) whose axes are the TDims dimX (columns), dimY (rows), dimL (layers, e.g. spectral channels) and dimT
// (time slots). Every index of every axis carries its own calibration (index -> world value) and its inverse,
// a direction flag and a unit label; every layer carries a content type, a spectral group and one integer of
// technical data. Up to ten calibrated photos, 32 mask names and ten linked files complete it.
//
// Indexes are 1-based throughout: the per-index containers follow the vector and matrix conventions (a read
// outside gives 0 or "", a write outside is ignored), and Photos, MaskIDs and LinkedFiles are 1-based arrays
// that raise ERangeError outside their bounds. The object owns every container and every photo matrix.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/runtime/classes.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/types.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/foundation/dstruct/bitfld.h"
#include "suite/foundation/dstruct/stringarray.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"

// The error of the meta data unit.
class EQuarnelo : public Exception {
public:
  using Exception::Exception;
};

// Kind of data set; the header stores the ordinal.
enum TQrnlFileType : std::uint8_t { iftStandard, iftEnviStandard, iftChemvision, iftDarkFrames, iftRawData, iftBackground };

// Content of a layer: the low byte of a LayerCType entry.
enum TLayerType : std::uint8_t {
  ctUndefined, ctIRspec, ctMSpec, ctMSsim, ctRaman, ctUvVis, ctColor, ctRGBcolors, ctBwImg, ctPixMask,
  ctPhysProp, ctTHzSpec, ctImpulse, ctOESsl, ctEDX, ctSIMS, ctAFM, ctIRdiscrete, ctClassMap, ctChemMap,
  ctSpecDesc, ctPhaseSpec, ctMagSpec, ctPowerSpec, ctInvalid
};

inline constexpr int NumLayerTypes = ctInvalid + 1;

// The lower-case keys of the layer types, indexed by the TLayerType ordinal; used in layer captions and in the
// layer lines of the data-set header.
inline constexpr std::array<std::string_view, NumLayerTypes> LayerTypeKeys = {
    "undefined", "irspec",    "mspec",    "mssim",   "raman",    "uvvis",     "color",
    "rgbcolors", "bwimg",     "pixmask",  "physprop", "thzspec", "impulse",   "oessl",
    "edx",       "sims",      "afmdata",  "irdiscrete", "classmap", "chemmap", "specdesc",
    "phasespec", "magspec",   "powerspec", "invalid ct"};

namespace detail {
// A fixed array indexed 1..N, as the meta data's photo, mask and linked-file tables are; an index outside
// raises ERangeError.
template <class T, int N>
class TOneBased {
public:
  static constexpr int Count = N;
  T& operator[](Integer Index) { return FItems[Slot(Index)]; }
  const T& operator[](Integer Index) const { return FItems[Slot(Index)]; }
  T* begin() noexcept { return FItems.data(); }
  T* end() noexcept { return FItems.data() + N; }
  const T* begin() const noexcept { return FItems.data(); }
  const T* end() const noexcept { return FItems.data() + N; }

private:
  static std::size_t Slot(Integer Index) {
    if (Index < 1 || Index > N) throw ERangeError("Range check error");
    return static_cast<std::size_t>(Index - 1);
  }
  std::array<T, N> FItems{};
};

template <class T>
using TPerAxis = std::array<std::unique_ptr<T>, 4>;
}  // namespace detail

// A photo of the sample tied to the image by calibration points. CalPoints: one row per point, columns image x,
// image y (world coordinates of the image), photo x, photo y (pixels). PTF: 3 columns x 2 rows, photo pixels ->
// world coordinates (row 1 the x transform, row 2 the y transform; columns: factor of the first coordinate,
// factor of the second, constant); PTFInv likewise world -> photo. RsqrX, RsqrY rate the fit of PTF. An absent
// matrix is null.
struct TPhotoInfo {
  std::string FName;
  Integer Layer = 0;
  Integer TSlot = 0;
  std::unique_ptr<TMatrix> CalPoints;
  std::unique_ptr<TMatrix> PTF;
  std::unique_ptr<TMatrix> PTFInv;
  double RsqrX = 0.0;
  double RsqrY = 0.0;

  // Frees the three matrices.
  void FreeMatrices() noexcept;
};

// Coefficients of each axis's calibration polynomial (and of its inverse).
inline constexpr int NumCoeffs = 6;
inline constexpr int MaxPhotos = 10;
inline constexpr int MaxMaskIDs = 32;
inline constexpr int MaxLinkedFiles = 10;

class TMetaData : public TComponent {
public:
  // Every container with no owner: vectors of 1 element 0, matrices and string tables 1 x 1, bit fields of
  // Size 1000 all clear; DataFName "noname.qrnl", everything else empty or 0.
  explicit TMetaData(TComponent* AOwner);
  ~TMetaData() override;

  // From another TMetaData: the file fields, the certificate, the sizes and axis names, the calibration
  // containers and direction flags of every axis, the three layer vectors, the photo records (as
  // ClonePhotoInfo), the mask names and the linked files. PropLabels and TilePosition are not copied. Other
  // sources fail as TPersistent::Assign does.
  void Assign(TPersistent* Source) override;

  // Sets SizeX..SizeT and sizes every per-index container to its axis (the layer vectors to SizeL); contents as
  // the containers' own resize leaves them, so callers follow with Clear.
  void ResizeContainers(Integer NrOfColumns, Integer NrOfRows, Integer NrOfLayers, Integer NrOfTimeSlots);
  // Identity calibration of every index of one axis, forward and inverse.
  void ClearSclParams(TDims dim);
  // Resets the content and keeps the sizes and the certificate (see the implementation for the list).
  void Clear();
  // ResizeContainers to the source's sizes, then an element-wise copy of the file fields, the labels, the
  // calibrations, the direction flags, the layer vectors and the photos. MaskIDs, LinkedFiles and
  // TilePosition are not copied.
  void Clone(const TMetaData& SrcMetaData);
  // Frees this object's photo matrices, then copies the source's photo records (each matrix the source has is
  // cloned into a new one) and NumPhotos.
  void ClonePhotoInfo(const TMetaData& Src);
  // DataFPath := the directory part of FName with its final "/", DataFName := the rest.
  void ExtractAndSetFileInfo(std::string_view FName);
  // DFileDate as "yyyy-mm-dd hh:nn:ss".
  std::string DFileDateAsString() const;

  // Forward calibration: the world value of an index (clamped to the axis). On dimL the polynomial runs over
  // the position of the layer within its spectral group.
  double IndexToWorld(TDims dim, Integer index) const;
  // Inverse calibration: the index of a world value, and its fractional remainder (with the sign of the
  // polynomial value). On dimL grp selects the spectral group (none or grp <= 0: -1); other axes ignore grp.
  // The polynomial value is clamped to the 32-bit range before it becomes an index.
  Integer WorldToIndex(TDims dim, double coord, Integer grp) const;
  Integer WorldToIndex(TDims dim, double coord, Integer grp, double& resid) const;
  // Fits the inverse calibration of dimX or dimY by a centred polynomial of order 6 over the axis' indices and
  // stores it only when the fit succeeded. dimL and dimT: False, nothing changes.
  bool CalcInverseCalib(TDims dd);

  // "<key> [<value> <unit>]": the layer type's key, the layer's world value with 2 decimals, its unit label.
  std::string LayerName(Integer LayerIdx) const;

  // Spectral groups: runs of contiguous layers with one group number. Every search takes the first match in
  // ascending layer order.
  // The number of distinct group numbers among the layers of the range (FirstLayer <= 0 counts as 1,
  // LastLayer <= 0 or beyond SizeL as SizeL); 0 counts as a group. A number outside 0..255 raises EQuarnelo.
  Integer CountSpectralGroups(Integer FirstLayer, Integer LastLayer) const;
  bool GroupIsUsed(Integer grp) const;
  Integer HighestGroupNr() const;
  // The smallest of 1..4 no layer uses; 0 when all four are in use.
  Integer FirstAvailableGroup() const;
  // Renumbers the runs of positive group numbers 1, 2, 3, ... in order of appearance; numbers <= 0 stay.
  void ReassignGroupNumbers();
  // The first layer of the group, 0 when none.
  Integer FirstIndexOfGroup(Integer grp) const;
  // The content type of the group's first layer; ctUndefined when none.
  TLayerType ContentTypeOfGroup(Integer grp) const;
  // The group of the first layer with content type ct and derivative order DerivOrder; -1 when none.
  Integer GroupNrOfContentType(TLayerType ct, Integer DerivOrder) const;
  // 0 and the group's first layer and the last of the unbroken run that starts there; a group without layers:
  // -1, 1 and SizeL.
  Integer ObtainGroupLayerLimits(Integer Group, Integer& FirstLayer, Integer& LastLayer) const;

  // The mask slots: the first (next after StartIx) slot with a name, 0 when none; the number of named slots;
  // the list "[slot] name" of the named slots in ascending order (List is cleared first).
  Integer FindFirstPixMask() const;
  Integer FindNextMaskLayer(Integer StartIx) const;
  Integer CountBadPixLayer() const;
  void RetrieveBadPixelMasks(std::vector<std::string>& SLBadPixMasks) const;
  // The first layer of content type ctBwImg, 0 when none.
  Integer FindBwImageLayer() const;

  // Photo pixels <-> world coordinates through the transforms of photo PhotIx (1..NumPhotos). The outputs are 0
  // for an index outside or an absent transform; photo pixels are rounded (halves to even) and clamped to the
  // 32-bit range.
  void ConvertPhotoToHSICoords(Integer PhotIx, Integer PhotX, Integer PhotY, double& hsiX, double& hsiY) const;
  void ConvertHSItoPhotoCoords(Integer PhotIx, double hsiX, double hsiY, Integer& PhotX, Integer& PhotY) const;

  // The axis-property lines of axis dd (the data-set header's "props" block), in index order; SL is cleared
  // first. Consecutive indices with equal forward calibration, direction and label (on dimL also content type
  // and group) share one line.
  void GetAxProps(TDims dd, std::vector<std::string>& SL) const;
  // The forward and the inverse calibration text of one index of an axis.
  std::string FormatCalib(TDims dd, Integer ix) const;
  std::string FormatInvCalib(TDims dd, Integer ix) const;
  // Reads a data-set header into this object: 0, or the code of the last problem met: -1 a layer line with an
  // unknown content type, -2 an unknown keyword, -3 a date that does not match. A file that cannot be opened
  // raises EInOutError, a count, size, index or slot that is no integer EConvertError; then the object stays as
  // it was. The per-index containers are not resized: values beyond their sizes are dropped.
  Integer LoadMetaData(const std::string& FName);

  // The action protocol in DFileProtocol, an HTML document whose body holds one paragraph per entry, the newest
  // first: "<p>", the current time "yyyy-mm-dd hh:nn:ss", ": ", the Statement, for parameters "<ul>" and "<li>"
  // + parameter each (items not closed) and "</ul>", then "</p>" and CR LF. Statement and parameters are taken
  // as HTML text, unescaped.
  // InitProtocol replaces DFileProtocol by the empty document, then adds the entry as AddToProtocol.
  void InitProtocol(std::string_view Statement, const std::vector<std::string>& Params = {});
  // Inserts the entry right after the first "<body>" (case-sensitive), or in front of the whole text when there
  // is none, then writes four blanks, the Statement, one blank and "; " + parameter for each parameter to the
  // action log (WriteToActionLog, actionlog.h). An error of the log passes on with the protocol already changed.
  void AddToProtocol(std::string_view Statement, const std::vector<std::string>& Params = {});

  std::string DataFName;
  std::string DataFPath;
  TDateTime DFileDate = 0.0;
  std::string DFileAuthor;
  std::array<std::string, 4> DFileAxIds;
  std::string DFileSampleID;
  std::string DFileProtocol;
  TQrnlFileType DFileType = iftStandard;
  std::string DataCubeCRC;
  std::string Certificate;
  Integer SizeX = 0;
  Integer SizeY = 0;
  Integer SizeL = 0;
  Integer SizeT = 0;
  // Forward calibration of index i: t = (position) * SclFactor[i] - SclXShift[i]; world = SclOffset[i] +
  // sum n = 1..6 of SclCoeffs[n, i] * t^n. The ...Inv containers hold the inverse, world -> index.
  detail::TPerAxis<TVector> SclOffset;
  detail::TPerAxis<TMatrix> SclCoeffs;
  detail::TPerAxis<TVector> SclFactor;
  detail::TPerAxis<TVector> SclXShift;
  detail::TPerAxis<TVector> SclOffsetInv;
  detail::TPerAxis<TMatrix> SclCoeffsInv;
  detail::TPerAxis<TVector> SclFactorInv;
  detail::TPerAxis<TVector> SclXShiftInv;
  // Bit i set: index i of the axis runs in reverse direction.
  detail::TPerAxis<TBitFld> ReverseFlag;
  // Unit label of index i in cell [1, i].
  detail::TPerAxis<TStringArray> PropLabels;
  // Per layer: bits 0..7 a TLayerType ordinal, bits 8..10 the derivative order.
  std::unique_ptr<TIntVector> LayerCType;
  // Per layer: spectral group number, 0..255.
  std::unique_ptr<TIntVector> GroupNr;
  std::unique_ptr<TIntVector> LayerTechData;
  TPoint TilePosition;
  Integer NumPhotos = 0;
  detail::TOneBased<TPhotoInfo, MaxPhotos> Photos;
  detail::TOneBased<std::string, MaxMaskIDs> MaskIDs;
  detail::TOneBased<std::string, MaxLinkedFiles> LinkedFiles;

private:
  // The inverse polynomial of index e of an axis at coord.
  double InversePolynomial(TDims dim, Integer e, double coord) const;
  void FreePhotoMatrices(Integer Count) noexcept;
  // PTF (or PTFInv) of photo PhotIx; null for an index outside 1..NumPhotos or an absent matrix.
  const TMatrix* PhotoTransform(Integer PhotIx, bool Inverse) const;
  // A copy of everything, PropLabels column 1 and TilePosition included; the header reader starts from it.
  void CopyAllInto(TMetaData& Dest) const;
  void SwapContent(TMetaData& Other) noexcept;
};
