// The store of the registry (platform/registry_store.h): one QSettings store in INI format.

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <utility>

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


// Why QSettings must not have the file FileName, naming it; "" when it may (also when it is missing: it is then
// made). A name that is no regular file (a folder, a pipe, a socket, a device) QSettings would open, read and
// write as a file, and reading a pipe waits for a writer; a file beyond MaxRegistryFileBytes it would read whole.
std::string RefusalOf(const std::string& FileName) {
  int error = 0;
  const int fd = detail::PosixOpen(FileName, detail::TPosixOpen::ReadOnly, error);
  if (fd < 0) {
    if (error != EISDIR && error != detail::ENotRegularFile) return {};
    return "\"" + FileName + "\": " + detail::SystemErrorText(error);
  }
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0;
  detail::PosixClose(fd);
  if (!sized || st.st_size <= detail::MaxRegistryFileBytes) return {};
  return "\"" + FileName + "\": " + std::to_string(st.st_size) + " bytes, more than the " +
         std::to_string(detail::MaxRegistryFileBytes) + " bytes a registry file may take";
}

// The store of a file that QSettings must not have: nothing is read from it or written to it, as with a file
// that may not be read or written, and a write tells why. Only the root exists.
class TRefusedRegistryStore : public TRegistry::TStore {
public:
  explicit TRefusedRegistryStore(std::string Reason) : FReason(std::move(Reason)) {}
  bool KeyExists(const std::string& Path) override { return GroupOf(Path).isEmpty(); }
  bool ValueExists(const std::string&, std::string_view) override { return false; }
  std::string ReadString(const std::string&, std::string_view) override { return {}; }
  bool WriteString(const std::string&, std::string_view, std::string_view) override { return false; }
  std::string Refusal() const override { return FReason; }

private:
  std::string FReason;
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
  if (std::string refusal = RefusalOf(FileName); !refusal.empty())
    return std::make_unique<TRefusedRegistryStore>(std::move(refusal));
  return std::make_unique<TQtRegistryStore>(QString::fromStdString(FileName));
}

}  // namespace detail
