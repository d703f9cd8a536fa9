// The registry of platform/registry.h over one QSettings store in INI format.

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "platform/registry.h"

struct TRegistry::TStore {
  QSettings Settings;
  explicit TStore(const QString& FileName) : Settings(FileName, QSettings::IniFormat) {}
};

namespace {

// One part of a key path, or a value name, as a QSettings key: "/" separates groups there and "%" is the escape.
// An empty value name (the key's default value) is stored as "@".
QString EncodePart(std::string_view Part) {
  std::string text;
  for (const char c : Part) {
    if (c == '%')
      text += "%25";
    else if (c == '/')
      text += "%2F";
    else if (c == '@' && text.empty())
      text += "%40";
    else
      text += c;
  }
  if (Part.empty()) text = "@";
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A "\"-separated key path (without a leading "\") as a QSettings group.
QString GroupOf(std::string_view Path) {
  QStringList parts;
  while (!Path.empty()) {
    const auto sep = Path.find('\\');
    parts << EncodePart(Path.substr(0, sep));
    Path = sep == std::string_view::npos ? std::string_view() : Path.substr(sep + 1);
  }
  return parts.join('/');
}

bool GroupExists(QSettings& S, const QString& Group) {
  if (Group.isEmpty()) return true;
  S.beginGroup(Group);
  const bool exists = !S.childKeys().isEmpty() || !S.childGroups().isEmpty();
  S.endGroup();
  return exists;
}

std::unique_ptr<TRegistry::TStore> OpenStore() {
  auto store = std::make_unique<TRegistry::TStore>(QString::fromStdString(detail::RegistryStoreFileName()));
  store->Settings.sync();
  return store;
}

QString ValueKey(const std::string& Path, std::string_view Name) {
  const QString group = GroupOf(Path);
  return group.isEmpty() ? EncodePart(Name) : group + '/' + EncodePart(Name);
}

}  // namespace

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY Value) {
  CloseKey();
  FRootKey = Value;
}

bool TRegistry::OpenKey(std::string_view Key, bool CanCreate) {
  const std::string path = ResolvePath(Key);
  CloseKey();
  if (FRootKey != HKEY_CURRENT_USER) return false;
  FStore = OpenStore();
  if (!CanCreate && !GroupExists(FStore->Settings, GroupOf(path))) {
    FStore.reset();
    return false;
  }
  FCurrentPath = path;
  FKeyOpen = true;
  FReadOnly = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view Key) {
  if (!OpenKey(Key, false)) return false;
  FReadOnly = true;
  return true;
}

void TRegistry::CloseKey() {
  FStore.reset();
  FCurrentPath.clear();
  FKeyOpen = false;
  FReadOnly = false;
}

bool TRegistry::KeyExists(std::string_view Key) {
  if (FRootKey != HKEY_CURRENT_USER) return false;
  if (!FStore) return GroupExists(OpenStore()->Settings, GroupOf(ResolvePath(Key)));
  return GroupExists(FStore->Settings, GroupOf(ResolvePath(Key)));
}

bool TRegistry::ValueExists(std::string_view Name) {
  if (FRootKey != HKEY_CURRENT_USER) return false;
  if (!FStore) FStore = OpenStore();
  return FStore->Settings.contains(ValueKey(FCurrentPath, Name));
}

std::string TRegistry::ReadString(std::string_view Name) {
  if (FRootKey != HKEY_CURRENT_USER) return {};
  if (!FStore) FStore = OpenStore();
  const QVariant value = FStore->Settings.value(ValueKey(FCurrentPath, Name));
  if (!value.isValid()) return {};
  QString text;
  if (value.typeId() == QMetaType::QString)
    text = value.toString();
  else if (value.typeId() == QMetaType::QStringList)
    text = value.toStringList().join(", ");  // an unquoted text with commas, as an editor may leave it
  else
    throw ERegistryException("Invalid data type for '" + std::string(Name) + "'");
  return text.toStdString();
}

void TRegistry::WriteString(std::string_view Name, std::string_view Value) {
  const std::string failed = "Failed to set data for '" + std::string(Name) + "'";
  if (!FKeyOpen || FReadOnly || !FStore) throw ERegistryException(failed);
  const QFileInfo file(FStore->Settings.fileName());
  QDir().mkpath(file.absolutePath());
  FStore->Settings.setValue(ValueKey(FCurrentPath, Name),
                            QString::fromUtf8(Value.data(), static_cast<qsizetype>(Value.size())));
  FStore->Settings.sync();
  if (FStore->Settings.status() != QSettings::NoError) throw ERegistryException(failed);
}
