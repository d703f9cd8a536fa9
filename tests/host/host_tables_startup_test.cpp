// The module's host-exchange start-up, in process, on what the host stand-in provides.

#include <filesystem>

#include <gtest/gtest.h>

#include "host/host_standin.h"
#include "module/commdata.h"
#include "module/msgdialogs.h"
#include "platform/runtime/cmdline.h"
#include "tests/support/config_home.h"
#include "tests/support/gui_fakes.h"

TEST(HostTablesStartup, EachHostLanguageSetsTheDialogLanguageAndTheTranslations) {
  const struct {
    const char* Language;
    Byte DialogLanguage;
    const char* SelectDir;     // UTF-8
    const char* CannotCreate;  // of the directory dialog, folder "a|b"
  } cases[] = {
      {"lgEnglish", 1, "Select the working directory", "The folder \"a|b\" cannot be created."},
      {"lgGerman", 2, "Arbeitsverzeichnis w\xC3\xA4hlen", "Der Ordner \"a|b\" kann nicht angelegt werden."},
      {"lgFrench", 3, "Choisir le r\xC3\xA9pertoire de travail", "Impossible de cr\xC3\xA9" "er le dossier \"a|b\"."},
      {"lgSpanish", 4, "Seleccione el directorio de trabajo", "No se puede crear la carpeta \"a|b\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    testsupport::ScopedConfigHome config;
    testsupport::TFakeDialogs dialogs;
    detail::THostSetup setup;
    setup.ModuleExe = config.Dir().File("prog/jdximport_64");
    setup.SessionDir = config.Dir().File("session");
    setup.Language = c.Language;
    std::filesystem::create_directory(config.Dir().File("prog"));
    detail::THostStandIn host(setup);
    host.Prepare();
    detail::SetCommandLine({setup.ModuleExe});

    detail::InitializeCommdata();
    EXPECT_EQ(DialogLanguage, c.DialogLanguage);
    EXPECT_EQ(GlobalTranslator->Translate("MSG_selectworkingdir"), c.SelectDir);
    EXPECT_NE(GlobalTranslator->Translate("MSG_WORKDIR_READONLY", {"/w/"}).find("\"/w/\""), std::string::npos);
    EXPECT_EQ(GlobalTranslator->Translate("MSG_CANNOT_CREATE_FOLDER", {"a|b"}), c.CannotCreate);
    int found = 0;
    GlobalTranslator->OnTranslate = [&](TObject*, const std::string&, std::string&) { ++found; };
    for (const char* text : {"Current Directory:", "New Directory:", "name of new subdirectory",
                             "create a new subdirectory", "OK", "Cancel"})
      GlobalTranslator->Translate(text);
    EXPECT_EQ(found, 6);  // every text of the directory dialog
    EXPECT_EQ(WorkDir, host.WorkDir());
    EXPECT_TRUE(dialogs.Messages.empty());
    detail::FinalizeCommdata();
    detail::SetCommandLine(std::vector<std::string>{});
    DialogLanguage = 1;
  }
}
