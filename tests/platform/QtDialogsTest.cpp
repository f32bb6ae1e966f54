#include "platform/QtDialogs.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

// A file dialog opens in its folder, or, once a file was chosen in it, in that file's folder
// with the file selected.
TEST(QtDialogs, AFileDialogStartsOnTheNameItIsGiven) {
  QTemporaryDir data;
  QDir(data.path()).mkpath("runs");
  const QString chosen = data.path() + "/runs/Pump 3.TXT";
  testing_support::writeFile(chosen, "x");
  struct Case { const char* name; QString initialName; QString folder; QStringList selected; };
  const Case cases[] = {
      {"nothing chosen yet", {}, data.path(), {}},
      {"an existing file", chosen, data.path() + "/runs", {chosen}},
      {"a name not written yet", data.path() + "/runs/New.TXT", data.path() + "/runs", {data.path() + "/runs/New.TXT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    platform::prepareFileDialog(dialog,
                                {"KR5800 Save Report as Text File", data.path(), "Text Files (*.TXT)", "TXT", true,
                                 c.initialName},
                                QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.windowTitle(), QString("KR5800 Save Report as Text File"));
    EXPECT_EQ(dialog.directory().absolutePath(), QFileInfo(c.folder).absoluteFilePath());
    if (!c.selected.isEmpty()) {
      EXPECT_EQ(dialog.selectedFiles(), c.selected);
    }
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  }
}
