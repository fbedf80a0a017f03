#pragma once
// The playlist editor's FTP panel without its widgets: choosing the connection values, the
// connection procedure with its attempts and messages, remote listing and the playlist upload.
// CFtpPanel does the work blocking; FtpPublisher runs it on a worker thread of its own and
// reports back with signals, so the window keeps repainting.

#include "core/OperatorPrompt.h"
#include "media/FtpClient.h"
#include "media/FtpSite.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <optional>

namespace lum {

// Everything a connection needs, fixed on the caller's thread (the profile is read there).
struct FtpConnectParams {
    QString host;         // host, URL or host + "/" + initial path
    QString siteAddress;  // the site's "Host Address" as stored (without the initial path)
    quint32 port = 21;
    bool passive = false;
    QString login;
    QString password;
    QString profileName;
    QString localFolder;
    quint32 attempts = 1;
    quint32 retryDelay = 0;
    int timeoutSeconds = 30;
};

// Connection values for a chosen site: a site without a profile name takes the profile's
// defaults. Trailing backslashes leave the local folder; the initial path joins the host.
FtpConnectParams ftpConnectParams(const CFtpSite& site, const FtpProfile& profile);

// The host text of a playlist item added from the connected site:
// "ftp://LOGIN:PASSWORD@ADDRESS:PORT" with the site address lower-cased, a trailing "/" and a
// leading "ftp://" removed.
QString ftpItemHost(const FtpConnectParams& params);

// Looks a stored site up by profile name (no case).
std::optional<CFtpSite> findFtpSite(const QList<CFtpSite>& sites, const QString& profileName);

// Splits a host text as a URL ("ftp://" is put in front when it has no scheme). False for
// another service than FTP or no server name. `port` keeps its value unless the URL names one.
bool parseFtpHost(const QString& host, QString* server, quint16* port, QString* path);

class CFtpPanel {
public:
    explicit CFtpPanel(IOperatorPrompt& prompt);

    // Closes any open connection and connects; on success lists the start folder.
    bool connectTo(const FtpConnectParams& params, bool mplFilter);
    void disconnect();
    bool isConnected() const { return client_.isOpen(); }

    // Lists `folder` (empty: the start folder); falls back to "/" when it cannot be entered.
    bool listFolder(const QString& folder, bool mplFilter);

    const QList<FtpEntry>& entries() const { return entries_; }
    QString currentFolder() const { return current_; }

    // Uploads the local file `tempFile` as `remoteName` into the current folder, deletes the
    // local file whatever happens, and lists the folder again.
    bool uploadPlaylist(const QString& tempFile, const QString& remoteName, bool mplFilter);
    // The same for a file of the caller's, which stays.
    bool uploadFile(const QString& localFile, const QString& remoteName, bool mplFilter);

private:
    IOperatorPrompt& prompt_;
    FtpClient client_;
    QList<FtpEntry> entries_;
    QString current_;
    QString start_;
};

// The remote name for "Save Playlist to FTP": ".mpl" appended when missing. Shows the refusal
// and gives nothing for a blank name or one holding a separator or a control character.
std::optional<QString> ftpPlaylistName(const QString& typed, IOperatorPrompt& prompt);

// Writes the playlist (through `writePlaylist`) to "TMPPLSTFTP.mpl" in the program folder and
// returns its path; empty when it cannot be written.
QString writeTemporaryPlaylist(const QString& programFolder,
                               const std::function<bool(const QString& path)>& writePlaylist);

class FtpPublisher : public QObject {
    Q_OBJECT
public:
    // Messages go to `prompt` on the thread that created the publisher.
    explicit FtpPublisher(IOperatorPrompt& prompt, QObject* parent = nullptr);
    ~FtpPublisher() override;

    bool isBusy() const { return busy_; }
    bool isConnected() const { return connected_; }
    QString currentFolder() const { return current_; }
    const QList<FtpEntry>& entries() const { return entries_; }

    void connectTo(const FtpConnectParams& params, bool mplFilter);
    void listFolder(const QString& folder, bool mplFilter);
    // Needs an open connection and no work in progress. Asks nothing: the window asked for the name. Writes the temporary playlist here, then
    // uploads it on the worker. False when the name is refused or the playlist cannot be
    // written (nothing is started then).
    bool savePlaylist(const QString& typedName, const QString& programFolder,
                      const std::function<bool(const QString& path)>& writePlaylist,
                      bool mplFilter);

Q_SIGNALS:
    void busyChanged(bool busy);
    void connectFinished(bool ok);
    void listFinished(bool ok);
    void saveFinished(bool ok);

private:
    class ForwardingPrompt;
    void run(std::function<bool(CFtpPanel&)> work, void (FtpPublisher::*done)(bool));

    IOperatorPrompt& prompt_;
    QThread thread_;
    QObject* workerContext_ = nullptr;
    std::unique_ptr<ForwardingPrompt> forward_;
    std::unique_ptr<CFtpPanel> panel_;  // used on the worker thread only
    bool busy_ = false;
    int pending_ = 0;  // jobs queued or running on the worker
    bool connected_ = false;
    QString current_;
    QList<FtpEntry> entries_;
};

}  // namespace lum
