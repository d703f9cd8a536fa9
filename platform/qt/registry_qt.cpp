// The store of the registry (platform/registry_store.h): one QSettings store in INI format.

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <cerrno>

#include "platform/io/posix_file.h"
#include "platform/qt/qt_backend.h"
#include "platform/registry_store.h"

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

QString ValueKey(const std::string& Path, std::string_view Name) {
  const QString group = GroupOf(Path);
  return group.isEmpty() ? EncodePart(Name) : group + '/' + EncodePart(Name);
}


// Whether FileName names something that is no regular file (a folder, a pipe, a socket, a device), which
// QSettings would open, read and write as a file: reading a pipe waits for a writer.
bool NoRegularFile(const std::string& FileName) {
  int error = 0;
  const int fd = detail::PosixOpen(FileName, detail::TPosixOpen::ReadOnly, error);
  if (fd >= 0) detail::PosixClose(fd);
  return error == EISDIR || error == detail::ENotRegularFile;
}

// The store of a name that is no regular file: nothing is read from it or written to it, as with a file that may
// not be read or written. Only the root exists.
class TRefusedRegistryStore : public TRegistry::TStore {
public:
  bool KeyExists(const std::string& Path) override { return GroupOf(Path).isEmpty(); }
  bool ValueExists(const std::string&, std::string_view) override { return false; }
  std::string ReadString(const std::string&, std::string_view) override { return {}; }
  bool WriteString(const std::string&, std::string_view, std::string_view) override { return false; }
};

class TQtRegistryStore : public TRegistry::TStore {
public:
  explicit TQtRegistryStore(const QString& FileName) : FSettings(FileName, QSettings::IniFormat) { FSettings.sync(); }

  bool KeyExists(const std::string& Path) override { return GroupExists(FSettings, GroupOf(Path)); }

  bool ValueExists(const std::string& Path, std::string_view Name) override {
    return FSettings.contains(ValueKey(Path, Name));
  }

  std::string ReadString(const std::string& Path, std::string_view Name) override {
    const QVariant value = FSettings.value(ValueKey(Path, Name));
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

  bool WriteString(const std::string& Path, std::string_view Name, std::string_view Value) override {
    const QFileInfo file(FSettings.fileName());
    QDir().mkpath(file.absolutePath());
    FSettings.setValue(ValueKey(Path, Name), QString::fromUtf8(Value.data(), static_cast<qsizetype>(Value.size())));
    FSettings.sync();
    return FSettings.status() == QSettings::NoError;
  }

private:
  QSettings FSettings;
};

}  // namespace

namespace detail {

std::unique_ptr<TRegistry::TStore> MakeQtRegistryStore(const std::string& FileName) {
  if (NoRegularFile(FileName)) return std::make_unique<TRefusedRegistryStore>();
  return std::make_unique<TQtRegistryStore>(QString::fromStdString(FileName));
}

}  // namespace detail
