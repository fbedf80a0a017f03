// The Commander's slow work, driven through its windows: "Copy All..." to a drive (with cancel
// and a failing copy), the FTP site with its Site Manager and "Upload playlist" against a real
// FTP server, and web items whose length comes from a real HTTP server.
#include "media/FtpSite.h"
#include "media/ui/DlgMPLEditor.h"
#include "media/ui/FtpSiteManagerDialog.h"
#include "playlists/PlaylistTexts.h"
#include "widgets/CopyProgress.h"
#include "widgets/RemovableDriveDialog.h"

#include "CommanderTestSupport.h"
#include "common/RecordingPrompt.h"
#include "common/TestSupport.h"
#include "media/MediaTestSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace lum;
using lumtest::readFile;
using lumtest::writeFile;
using Grid = PlaylistGridModel;

namespace {

class CommanderRemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("profile"));
        QCoreApplication::setOrganizationName("ZEB Software Solutions-LUM");
        QCoreApplication::setApplicationName("LUM");
        program = dir.filePath("program");
        media = dir.filePath("media");
        QDir().mkpath(program);
        QDir().mkpath(media);
        for (const char* n : {"a.jpg", "clip.mpg", "logo_mz.yuv"})
            ASSERT_TRUE(writeFile(media + '/' + n, QByteArray(n).repeated(5)));
        CommanderServices s;
        s.programFolder = program;
        s.startFolder = media;
        s.showStatus = [this](const QString& text) { statusTexts << text; };
        s.volumes = [this] { return volumes; };
        view = std::make_unique<CDlgMPLEditor>(s, prompt);
        view->resize(1400, 420);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void click(const char* label) {
        QPushButton* b = view->button(label);
        ASSERT_NE(b, nullptr) << label;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    Grid* model() { return view->commander().grid(); }
    // "Copy All..." with the drive's folder `folder` chosen; returns the outcome.
    CopyOutcome copyAll(const QString& folder, const std::function<void(CCopyProgress*)>& started = {}) {
        lumtest::whenModal<CRemovableDriveDialog>([folder](CRemovableDriveDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Copy All to Removable drive");
            EXPECT_FALSE(d->mountPoint().isEmpty());  // the first drive preselected
            EXPECT_EQ(lumtest::controlsWithoutAccessibleName(d), QStringList());
            lumtest::screenshot(d, "copy-all-drives");
            // A radio button takes clicks on its circle and text, not across its whole width.
            QRadioButton* choice = lumtest::control<QRadioButton>(d, folder);
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
            QTest::mouseClick(lumtest::control<QPushButton>(d, "OK"), Qt::LeftButton);
        });
        std::optional<CopyOutcome> outcome;
        QObject context;
        QObject::connect(view.get(), &CDlgMPLEditor::copyStarting, &context, [&](CCopyProgress* run) {
            QObject::connect(run, &CCopyProgress::copyFinished, &context,
                             [&](const CopyOutcome& o) { outcome = o; });
            if (started) started(run);
        });
        click("Copy All...");
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 20000));
        return outcome.value_or(CopyOutcome{});
    }

    QTemporaryDir dir;
    QString program, media;
    lumtest::RecordingPrompt prompt;
    std::unique_ptr<CDlgMPLEditor> view;
    QStringList statusTexts;
    std::vector<RemovableVolume> volumes;
};

}  // namespace

TEST_F(CommanderRemoteTest, CopyAllPutsMediaAndPlaylistOnTheDrive) {
    const QString usb = dir.filePath("usb");
    QDir().mkpath(usb);
    volumes = {{usb, "STICK"}};
    click(">>");
    ASSERT_EQ(model()->rowCount(), 3);

    const CopyOutcome done = copyAll("MEDIA\\");
    EXPECT_EQ(done.status, CopyOutcome::Status::Done);
    const QString target = usb + "/MEDIA";
    EXPECT_EQ(readFile(target + "/a.jpg"), readFile(media + "/a.jpg"));
    EXPECT_EQ(readFile(target + "/clip.mpg"), readFile(media + "/clip.mpg"));
    EXPECT_EQ(readFile(target + "/logozone.yuv"), readFile(media + "/logo_mz.yuv"));  // its zone name
    // The playlist names the source files, as the format wants.
    EXPECT_EQ(readFile(target + "/playlist.mpl"), view->commander().document().toBytes());
    EXPECT_TRUE(readFile(target + "/playlist.mpl").contains(("path=" + media + "/a.jpg").toUtf8()));
    EXPECT_EQ(statusTexts.first(), "Copying... " + media + "/a.jpg(0/3)");
    EXPECT_EQ(statusTexts.last(), "");
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->copyRun() == nullptr; }));  // the window went

    // No drive mounted: the window says so and OK stays off.
    volumes.clear();
    lumtest::whenModal<CRemovableDriveDialog>([](CRemovableDriveDialog* d) {
        EXPECT_FALSE(lumtest::control<QPushButton>(d, "OK")->isEnabled());
        bool said = false;
        for (QLabel* l : d->findChildren<QLabel*>()) said |= l->text() == "No removable drive is mounted.";
        EXPECT_TRUE(said);
        QTest::mouseClick(lumtest::control<QPushButton>(d, "Cancel"), Qt::LeftButton);
    });
    click("Copy All...");
    EXPECT_EQ(view->copyRun(), nullptr);
}

TEST_F(CommanderRemoteTest, CancelledAndFailedCopiesLeaveNoPlaylistAndSaySo) {
    const QString usb = dir.filePath("usb");
    QDir().mkpath(usb);
    volumes = {{usb, ""}};
    ASSERT_TRUE(writeFile(media + "/big.mpg", QByteArray(3 << 20, 'v')));
    view->showFolder(media);
    click(">>");
    ASSERT_EQ(model()->index(1, Grid::NameColumn).data().toString(), "big.mpg");

    // Cancel while the video is on its way: the worker is held before it copies the video until
    // the operator's click has been made.
    QSemaphore clicked;
    const CopyOutcome cancelled = copyAll("SYNC\\", [&](CCopyProgress* run) {
        QObject::connect(run->job(), &CCopyJob::progress, run->job(),
                         [&clicked](int, int, const QString& source) {
                             if (source.endsWith("big.mpg")) clicked.tryAcquire(1, 20000);
                         },
                         Qt::DirectConnection);
        QTimer::singleShot(0, run, [run, &clicked, this] {
            QLabel* status = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                for (QLabel* l : run->findChildren<QLabel*>())
                    if (l->text().contains("big.mpg")) status = l;
                return status != nullptr;
            }, 20000));
            EXPECT_EQ(status->text(), "Copying... " + media + "/big.mpg(1/4)");
            EXPECT_EQ(statusTexts.last(), status->text());  // the main window's status text
            lumtest::screenshot(run, "copying-file");
            QPushButton* cancel = lumtest::control<QPushButton>(run, "Cancel");
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
            clicked.release();
        });
    });
    EXPECT_EQ(cancelled.status, CopyOutcome::Status::Cancelled);
    EXPECT_TRUE(QFile::exists(usb + "/SYNC/a.jpg"));
    EXPECT_FALSE(QFile::exists(usb + "/SYNC/big.mpg"));
    EXPECT_FALSE(QFile::exists(usb + "/SYNC/playlist.mpl"));
    EXPECT_TRUE(QDir(usb + "/SYNC").entryList({"*.part"}).isEmpty());
    EXPECT_TRUE(prompt.messages.isEmpty());  // the operator cancelled: nothing to tell
    EXPECT_EQ(statusTexts.last(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->copyRun() == nullptr; }));

    // A source gone since it was added: the file and the reason, no playlist.
    prompt.messages.clear();
    prompt.icons.clear();
    ASSERT_TRUE(QFile::remove(media + "/clip.mpg"));
    const CopyOutcome failed = copyAll("Root of the drive");
    EXPECT_EQ(failed.status, CopyOutcome::Status::Failed);
    EXPECT_TRUE(QFile::exists(usb + "/big.mpg"));  // what could be copied was
    EXPECT_FALSE(QFile::exists(usb + "/playlist.mpl"));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages[0], "Copying failed; " + usb + "/playlist.mpl was not written. "
                                  "Files not copied:\n" + media + "/clip.mpg: the file does not exist");
    EXPECT_EQ(prompt.icons[0], IOperatorPrompt::Icon::Stop);
}

TEST_F(CommanderRemoteTest, SiteManagerConnectListAddAndUploadAgainstARealFtpServer) {
    QTemporaryDir root;
    QDir(root.path()).mkpath("lists/week");
    ASSERT_TRUE(writeFile(root.filePath("lists/video.mpg"), QByteArray(1234, 'v')));
    ASSERT_TRUE(writeFile(root.filePath("lists/old.mpl"), "[configuration]\r\n"));
    lumtest::FtpServerProcess server(root.path());
    ASSERT_NE(server.port(), 0);

    // "Connect" without a stored site opens the FTP Site Manager; the site is added and used.
    lumtest::whenModal<CFtpSiteManagerDialog>([&](CFtpSiteManagerDialog* d) {
        EXPECT_EQ(lumtest::controlsWithoutAccessibleName(d), QStringList());
        QTest::keyClicks(d->hostField(), "FTP://127.0.0.1/");
        d->portField()->setValue(server.port());
        lumtest::clickBox(d->passiveBox());
        QTest::keyClicks(d->loginField(), "lum");
        QTest::keyClicks(d->passwordField(), "secret");
        EXPECT_EQ(d->passwordField()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(d->profileField(), "Shop");
        QTest::keyClicks(d->initialPathField(), "lists");
        QTest::mouseClick(d->addButton(), Qt::LeftButton);
        EXPECT_EQ(d->siteList()->count(), 1);
        QTest::mouseClick(d->connectButton(), Qt::LeftButton);
    });
    click("Connect");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->publisher() && view->publisher()->isConnected(); }, 20000))
        << prompt.snapshot().join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->publisher()->isBusy(); }, 20000));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy cursor went with the work
    const QList<CFtpSite> stored = loadFtpSites(ftpSitesPath(program));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].profileName, "Shop");
    EXPECT_EQ(view->ftpSiteList()->currentText(), "Shop");
    EXPECT_EQ(view->tabs()->currentIndex(), 2);
    EXPECT_EQ(view->publisher()->currentFolder(), "/lists");
    QTreeWidgetItem* folder = view->ftpFolders()->currentItem();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->text(0), "lists");
    ASSERT_EQ(folder->childCount(), 1);
    EXPECT_EQ(folder->child(0)->text(0), "week");
    QTableView* files = view->ftpFileList();
    ASSERT_EQ(files->model()->rowCount(), 2);
    lumtest::screenshot(view.get(), "commander-ftp");

    // ">" on the FTP tab: the item carries the site's host text; the grid hides the password.
    int video = files->model()->index(0, 0).data().toString() == "video.mpg" ? 0 : 1;
    files->selectRow(video);
    click(">");
    ASSERT_EQ(model()->rowCount(), 1);
    const PlaylistItem& item = view->commander().document().rows()[0].item;
    EXPECT_EQ(item.hostText(), QString("ftp://lum:secret@127.0.0.1:%1").arg(server.port()));
    EXPECT_EQ(item.pathText(), "/lists/video.mpg");
    EXPECT_EQ(item.size, 1234);
    EXPECT_EQ(model()->index(0, Grid::PathColumn).data().toString(),
              QString("ftp://127.0.0.1:%1/lists/video.mpg").arg(server.port()));

    // "Upload playlist": the typed name gets ".mpl"; the bytes arrive; the staging file goes.
    lumtest::whenModal<CSavePlaylistToFtpDialog>([](CSavePlaylistToFtpDialog* d) {
        EXPECT_EQ(d->nameField()->selectedText(), "playlist");
        QTest::keyClicks(d->nameField(), "news");
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    QSignalSpy saved(view->publisher(), &FtpPublisher::saveFinished);
    click("Upload playlist");
    ASSERT_TRUE(saved.wait(20000));
    EXPECT_TRUE(saved.at(0).at(0).toBool()) << prompt.snapshot().join('|').toStdString();
    EXPECT_EQ(readFile(root.filePath("lists/news.mpl")), view->commander().document().toBytes());
    EXPECT_FALSE(QFile::exists(program + "/TMPPLSTFTP.mpl"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->model()->rowCount() == 3; }, 20000));

    // The "mpl/sch" filter lists the remote playlists only.
    lumtest::clickBox(view->playlistFilterBox());
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->model()->rowCount() == 2; }, 20000));

    // The stored site connects by its name from the list.
    view->ftpSiteList()->setCurrentIndex(view->ftpSiteList()->findText("Shop"));
    QSignalSpy connected(view->publisher(), &FtpPublisher::connectFinished);
    click("Connect");
    ASSERT_TRUE(connected.wait(20000));
    EXPECT_TRUE(connected.at(0).at(0).toBool());
    EXPECT_EQ(view->publisher()->currentFolder(), "/lists");

    // A server that went away says so when listed.
    server.stop();
    QTreeWidgetItem* top = view->ftpFolders()->topLevelItem(0);
    QTest::mouseClick(view->ftpFolders()->viewport(), Qt::LeftButton, {},
                      view->ftpFolders()->visualItemRect(top).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.snapshot().contains("Connection loss,  need to re-connect!\n"); }, 20000));
}

TEST_F(CommanderRemoteTest, WebItemsTakeTheirLengthFromTheServer) {
    lumtest::TestHttpServer http;
    http.set("/promo/clip.mp4", {QByteArray(4321, 'c')});
    http.set("/Other/Banner.JPG", {QByteArray(77, 'b')});
    view->tabs()->setCurrentIndex(1);
    click(">");
    EXPECT_EQ(prompt.messages, QStringList{"URL can not be 'Blank'"});
    EXPECT_TRUE(view->urlField()->hasFocus());

    QSignalSpy done(view.get(), &CDlgMPLEditor::backgroundWorkDone);
    QTest::keyClicks(view->urlField(), QString("HTTP://127.0.0.1:%1/Promo/").arg(http.port()));
    QTest::keyClicks(view->webFileNameField(), "clip.mp4");
    click(">");
    EXPECT_TRUE(view->webQueryRunning());  // asked off the window's thread
    ASSERT_TRUE(done.wait(20000));
    ASSERT_EQ(model()->rowCount(), 1);
    const PlaylistItem& item = view->commander().document().rows()[0].item;
    EXPECT_EQ(item.hostText(), QString("http://127.0.0.1:%1").arg(http.port()));
    EXPECT_EQ(item.pathText(), "promo/clip.mp4");
    EXPECT_EQ(item.size, 4321);
    EXPECT_EQ(item.port, 80);
    EXPECT_EQ(PlaylistItem::field(item.protocol), "HTTP");

    // Missing on the server: the text, nothing added.
    view->webFileNameField()->setText("gone.mp4");
    click(">");
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(prompt.messages.last(), "Can't get the file length, please check url");
    EXPECT_EQ(model()->rowCount(), 1);

    // An address from another window keeps its case and is appended.
    view->grid()->selectRow(0);
    view->addWebAddress(QString(" http://127.0.0.1:%1/Other/Banner.JPG ").arg(http.port()));
    ASSERT_TRUE(done.wait(20000));
    ASSERT_EQ(model()->rowCount(), 2);
    const PlaylistItem& banner = view->commander().document().rows()[1].item;
    EXPECT_EQ(banner.hostText(), QString("127.0.0.1:%1").arg(http.port()));
    EXPECT_EQ(banner.pathText(), "Other/Banner.JPG");
    EXPECT_EQ(banner.size, 77);
}
