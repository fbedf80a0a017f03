#include "media/FtpPublisher.h"
#include "media/FtpSite.h"

#include "MediaTestSupport.h"
#include "common/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<QSettings> iniSettings(const QTemporaryDir& dir) {
    return std::make_shared<QSettings>(dir.filePath("profile.ini"), QSettings::IniFormat);
}

lum::FtpConnectParams params(const QString& host, quint16 port, const QString& login = "lum",
                             const QString& password = "secret") {
    lum::FtpConnectParams p;
    p.host = host;
    p.port = port;
    p.login = login;
    p.password = password;
    p.passive = true;
    p.attempts = 1;
    p.timeoutSeconds = 10;
    return p;
}

QStringList names(const QList<lum::FtpEntry>& entries) {
    QStringList out;
    for (const auto& e : entries) out << e.name;
    out.sort();
    return out;
}

}  // namespace

TEST(FtpSites, FileLayoutRoundTripAndDamage) {
    QTemporaryDir dir;
    const QString path = lum::ftpSitesPath(dir.path());
    EXPECT_TRUE(path.endsWith("/server data/sites.dat"));
    lum::CFtpSite a;
    a.host = "ftp.example.com";
    a.login = "u";
    a.profileName = "Shop";
    a.password = "pw";
    a.initialPath = "pub";
    a.usePassive = 1;
    ASSERT_TRUE(lum::saveFtpSites(path, {a}));
    const QByteArray expected = QByteArray("\x21ZEBTech Solutions - StoreFTPSites") +
        QByteArray("\x0F" "ftp.example.com") + QByteArray("\x01\x00\x00\x00", 4) +
        QByteArray("\x00\x00", 2) + QByteArray("\x01u\x04Shop\x02pw") +
        QByteArray("\x15\x00\x00\x00", 4) + QByteArray("\x03pub") +
        QByteArray("\x0F\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00", 12);
    EXPECT_EQ(lumtest::readFile(path), expected);

    lum::CFtpSite b = a;
    b.profileName = "Second";
    b.port = 2121;
    ASSERT_TRUE(lum::saveFtpSites(path, {a, b}));
    EXPECT_EQ(lum::loadFtpSites(path), (QList<lum::CFtpSite>{a, b}));

    // Cut inside the second record: the first stays.
    const QByteArray whole = lumtest::readFile(path);
    lumtest::writeFile(path, whole.left(whole.size() - 3));
    EXPECT_EQ(lum::loadFtpSites(path), (QList<lum::CFtpSite>{a}));
    lumtest::writeFile(path, "\x05Other" + whole.mid(34));
    EXPECT_TRUE(lum::loadFtpSites(path).isEmpty());
    EXPECT_TRUE(lum::loadFtpSites(dir.filePath("none.dat")).isEmpty());
}

TEST(FtpSites, ManagerAddSaveRemoveAndAnonymous) {
    QTemporaryDir dir;
    lum::FtpProfile profile(iniSettings(dir));
    profile.settings().setValue("Settings/EmailAddress", "ops@example.com");
    const QString path = lum::ftpSitesPath(dir.path());
    lum::CFtpSiteManager m(path, profile);
    m.open();
    EXPECT_EQ(m.add(), lum::CFtpSiteManager::AddResult::NeedName);

    m.editFields() = {"ftp.one", 21, true, "bob", "One", "pass", "", false};
    ASSERT_EQ(m.add(), lum::CFtpSiteManager::AddResult::Added);
    EXPECT_EQ(m.displayPassword(), "****");
    m.editFields().profileName = "oNE";
    EXPECT_EQ(m.add(), lum::CFtpSiteManager::AddResult::Duplicate);
    EXPECT_TRUE(m.fields().profileName.isEmpty());
    m.editFields() = {"  ftp.two  ", 2121, false, "eve", "Two", "x", "in", false};
    ASSERT_EQ(m.add(), lum::CFtpSiteManager::AddResult::Added);
    EXPECT_EQ(profile.lastSelectedSite(), 1);

    // Save trims the host; anonymous shows the e-mail address in clear and unticking restores.
    m.editFields().host = "  ftp.two.example  ";
    m.setAnonymous(true);
    EXPECT_EQ(m.fields().login, "anonymous");
    EXPECT_EQ(m.displayPassword(), "ops@example.com");
    m.setAnonymous(false);
    EXPECT_EQ(m.fields().login, "eve");
    EXPECT_EQ(m.displayPassword(), "*");
    ASSERT_TRUE(m.save());
    QList<lum::CFtpSite> stored = lum::loadFtpSites(path);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1].host, "ftp.two.example");
    EXPECT_EQ(stored[1].port, 2121u);

    // A new manager opens at the remembered entry.
    lum::CFtpSiteManager again(path, profile);
    again.open();
    EXPECT_EQ(again.selected(), 1);
    EXPECT_EQ(again.fields().profileName, "Two");
    ASSERT_TRUE(again.remove());
    EXPECT_EQ(again.selected(), 0);
    EXPECT_EQ(again.profileNames(), QStringList({"One"}));
    EXPECT_EQ(lum::loadFtpSites(path).size(), 1);
    EXPECT_EQ(again.chosen().host, "ftp.one");
}

TEST(FtpConnect, ParamsFromSiteOrProfileDefaultsAndHostParsing) {
    QTemporaryDir dir;
    lum::FtpProfile profile(iniSettings(dir));
    profile.settings().setValue("Settings/DefaultLocalPath", "C:\\ftp\\\\");
    profile.settings().setValue("Settings/DefaultUsePASVMode", 1);

    lum::CFtpSite typed;
    typed.host = "ftp.example.com";
    typed.port = 999;
    typed.initialPath = "\\pub\\lists";
    lum::FtpConnectParams p = lum::ftpConnectParams(typed, profile);
    EXPECT_EQ(std::tuple(p.attempts, p.port, p.retryDelay, p.passive, p.localFolder, p.host),
              std::tuple(3u, 21u, 10u, true, "C:\\ftp", "ftp.example.com/pub/lists"));

    typed.profileName = "Stored";
    typed.attempts = 5;
    p = lum::ftpConnectParams(typed, profile);
    EXPECT_EQ(std::tuple(p.attempts, p.port, p.passive), std::tuple(5u, 999u, false));
    typed.host = "ftp.example.com/";  // the initial path joins without a second "/"
    EXPECT_EQ(lum::ftpConnectParams(typed, profile).host, "ftp.example.com/pub/lists");

    struct HostCase { const char* text; const char* server; quint16 port; const char* path; };
    for (const HostCase& c : {HostCase{"ftp.example.com/pub/lists", "ftp.example.com", 21, "/pub/lists"},
                              HostCase{"FTP://10.0.0.5:2121", "10.0.0.5", 2121, ""},
                              HostCase{"host:2122", "host", 2122, ""}}) {
        QString server, path;
        quint16 port = 21;
        ASSERT_TRUE(lum::parseFtpHost(c.text, &server, &port, &path)) << c.text;
        EXPECT_EQ(server, c.server);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(path, c.path);
    }
    for (const char* bad : {"http://www.example.com", "ftp:///nohost", ""}) {
        QString server, path;
        quint16 port = 21;
        EXPECT_FALSE(lum::parseFtpHost(bad, &server, &port, &path)) << bad;
    }

    // The host text of an item added from the site: the address as stored, lower case, without
    // "ftp://" and a trailing "/", and without the initial path.
    typed.host = "FTP://Media.Example.COM/";
    typed.login = "Shop";
    typed.password = "Pw1";
    typed.port = 2121;
    EXPECT_EQ(lum::ftpItemHost(lum::ftpConnectParams(typed, profile)),
              "ftp://Shop:Pw1@media.example.com:2121");
    typed.profileName.clear();  // typed in without a stored site: port 21
    EXPECT_EQ(lum::ftpItemHost(lum::ftpConnectParams(typed, profile)),
              "ftp://Shop:Pw1@media.example.com:21");

    lum::FtpEntry e;
    ASSERT_TRUE(lum::parseFtpListLine("01-20-24  10:00AM       <DIR>          My Lists", &e));
    EXPECT_TRUE(e.isFolder);
    EXPECT_EQ(e.name, "My Lists");
    ASSERT_TRUE(lum::parseFtpListLine("01-20-24  10:00AM                 1234 a b.mpl", &e));
    EXPECT_EQ(e.size, 1234);
    EXPECT_FALSE(lum::parseFtpListLine("total 12", &e));
}

TEST(FtpPanel, ConnectsListsFiltersAndUploadsAgainstRealServer) {
    QTemporaryDir root, local;
    QDir(root.path()).mkpath("lists/inner");
    lumtest::writeFile(root.filePath("lists/a.mpl"), "A");
    lumtest::writeFile(root.filePath("lists/notes.txt"), "notes");
    lumtest::writeFile(root.filePath("top.MPL"), "T");
    lumtest::FtpServerProcess server(root.path());
    ASSERT_NE(server.port(), 0);
    lumtest::RecordingPrompt prompt;
    lum::CFtpPanel panel(prompt);

    // No "ftp://": connects as if it were there; the initial path is the start folder.
    ASSERT_TRUE(panel.connectTo(params(QString("127.0.0.1/lists"), server.port()), true))
        << prompt.messages.join("|").toStdString();
    EXPECT_EQ(panel.currentFolder(), "/lists");
    EXPECT_EQ(names(panel.entries()), QStringList({"a.mpl", "inner"}));
    for (const auto& e : panel.entries())
        if (e.name == "a.mpl") {
            EXPECT_EQ(e.path, "/lists/a.mpl");
        }

    ASSERT_TRUE(panel.listFolder("lists", false));
    EXPECT_EQ(names(panel.entries()), QStringList({"a.mpl", "inner", "notes.txt"}));
    ASSERT_TRUE(panel.listFolder("/no/such", true));  // falls back to the root
    EXPECT_EQ(panel.currentFolder(), "/");
    EXPECT_EQ(names(panel.entries()), QStringList({"lists", "top.MPL"}));

    // Upload: binary, exact bytes, temporary file gone, listing refreshed.
    ASSERT_TRUE(panel.listFolder("/lists", true));
    QByteArray content;
    for (int i = 0; i < 5000; ++i) content.append(char(i % 256));
    content += "\r\n\n\r";
    const std::optional<QString> name = lum::ftpPlaylistName(" show ", prompt);
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "show.mpl");
    const QString temp = lum::writeTemporaryPlaylist(local.path(), [&](const QString& p) {
        return lumtest::writeFile(p, content);
    });
    EXPECT_EQ(temp, local.filePath("TMPPLSTFTP.mpl"));
    ASSERT_TRUE(panel.uploadPlaylist(temp, *name, true));
    EXPECT_EQ(lumtest::readFile(root.filePath("lists/show.mpl")), content);
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_EQ(names(panel.entries()), QStringList({"a.mpl", "inner", "show.mpl"}));
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("|").toStdString();


    // A file of the caller's is uploaded and stays.
    const QString own = local.filePath("own.mpl");
    ASSERT_TRUE(lumtest::writeFile(own, "[configuration]\r\nglobalinterval=5\r\n"));
    ASSERT_TRUE(panel.uploadFile(own, "week.mpl", true));
    EXPECT_EQ(lumtest::readFile(root.filePath("lists/week.mpl")), lumtest::readFile(own));
    EXPECT_TRUE(QFile::exists(own));

    // The server goes away: the next listing reports the lost connection.
    server.stop();
    EXPECT_FALSE(panel.listFolder("/lists", true));
    EXPECT_EQ(prompt.messages, QStringList({"Connection loss,  need to re-connect!\n"}));
    EXPECT_TRUE(panel.entries().isEmpty());
}

TEST(FtpPanel, RefusalsAndFailedAttempts) {
    QTemporaryDir root, local;
    lumtest::writeFile(root.filePath("week.mpl"), "W");
    lumtest::FtpServerProcess server(root.path());
    ASSERT_NE(server.port(), 0);
    lumtest::RecordingPrompt prompt;
    lum::CFtpPanel panel(prompt);

    lum::FtpConnectParams wrong = params("127.0.0.1", server.port(), "lum", "bad");
    wrong.attempts = 2;
    EXPECT_FALSE(panel.connectTo(wrong, true));
    ASSERT_EQ(prompt.messages.size(), 2);
    EXPECT_TRUE(prompt.messages[0].startsWith("530")) << prompt.messages[0].toStdString();
    EXPECT_TRUE(prompt.messages[0].contains("\r\n"));
    EXPECT_FALSE(panel.isConnected());

    prompt.messages.clear();
    lum::FtpConnectParams dead = params("127.0.0.1", lumtest::deadPort());
    dead.attempts = 3;
    EXPECT_FALSE(panel.connectTo(dead, true));
    EXPECT_EQ(prompt.messages.size(), 3);
    dead.attempts = 0;  // still one attempt, with its message
    EXPECT_FALSE(panel.connectTo(dead, true));
    EXPECT_EQ(prompt.messages.size(), 4);

    // Active mode: the server connects back for the listing.
    prompt.messages.clear();
    lum::FtpConnectParams active = params("127.0.0.1", server.port());
    active.passive = false;
    ASSERT_TRUE(panel.connectTo(active, false)) << prompt.messages.join("|").toStdString();
    EXPECT_EQ(panel.currentFolder(), "/");
    EXPECT_EQ(names(panel.entries()), QStringList({"week.mpl"}));
    EXPECT_TRUE(prompt.messages.isEmpty());

    EXPECT_FALSE(panel.connectTo(params("http://127.0.0.1", server.port()), true));
    EXPECT_EQ(prompt.messages, QStringList({"Please enter a valid FTP URL"}));

    prompt.messages.clear();
    EXPECT_FALSE(lum::ftpPlaylistName("  ", prompt));
    EXPECT_FALSE(lum::ftpPlaylistName("a\r\nDELE x", prompt));
    EXPECT_EQ(lum::ftpPlaylistName("week.mpl", prompt).value_or(""), "week.mpl");
    EXPECT_EQ(prompt.messages.first(), "Playlist file can not be 'Blank'");
    EXPECT_EQ(prompt.messages.size(), 2);
    // A playlist that cannot be written leaves nothing behind.
    EXPECT_TRUE(lum::writeTemporaryPlaylist(local.path(), [](const QString& p) {
        lumtest::writeFile(p, "half");
        return false;
    }).isEmpty());
    EXPECT_FALSE(QFile::exists(local.filePath("TMPPLSTFTP.mpl")));
}

TEST(FtpPublisher, RunsOnItsWorkerAndForwardsMessages) {
    QTemporaryDir root, local;
    lumtest::FtpServerProcess server(root.path());
    ASSERT_NE(server.port(), 0);
    lumtest::RecordingPrompt prompt;
    lum::FtpPublisher publisher(prompt);
    QList<bool> connected, saved;
    int busy = 0;
    QObject::connect(&publisher, &lum::FtpPublisher::connectFinished, [&](bool ok) { connected << ok; });
    QObject::connect(&publisher, &lum::FtpPublisher::saveFinished, [&](bool ok) { saved << ok; });
    QObject::connect(&publisher, &lum::FtpPublisher::busyChanged, [&](bool) { ++busy; });

    EXPECT_FALSE(publisher.savePlaylist("x", local.path(), [](const QString&) { return true; }, true));
    publisher.connectTo(params("ftp://127.0.0.1", server.port(), "anonymous", "ops@example.com"), true);
    EXPECT_TRUE(publisher.isBusy());
    ASSERT_TRUE(lumtest::waitUntil([&] { return connected.count() == 1; }, 20000));
    EXPECT_TRUE(connected.at(0));
    EXPECT_TRUE(publisher.isConnected());
    EXPECT_EQ(publisher.currentFolder(), "/");

    EXPECT_FALSE(publisher.savePlaylist("", local.path(), {}, true));
    ASSERT_TRUE(publisher.savePlaylist("Lobby", local.path(),
                                       [](const QString& p) { return lumtest::writeFile(p, "[configuration]\r\n"); }, true));
    ASSERT_TRUE(lumtest::waitUntil([&] { return saved.count() == 1; }, 20000));
    // Anonymous users of this server may not write: the failure arrives as a message.
    EXPECT_FALSE(saved.at(0));
    ASSERT_TRUE(lumtest::waitUntil([&] { return prompt.snapshot().size() == 2; }));
    EXPECT_EQ(prompt.snapshot().first(), "Playlist file can not be 'Blank'");
    EXPECT_TRUE(prompt.snapshot().last().startsWith("550")) << prompt.snapshot().last().toStdString();
    EXPECT_FALSE(QFile::exists(local.filePath("TMPPLSTFTP.mpl")));
    EXPECT_FALSE(publisher.isBusy());
    EXPECT_EQ(busy, 4);
}
