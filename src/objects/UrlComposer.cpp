#include "objects/UrlComposer.h"

namespace {

struct SchemeRow
{
    const char *name;
    const char *afterScheme;  // "://" or ":"
    const char *hostLabel;
    bool port;
    const char *pathSep, *pathLabel;  // label nullptr: row hidden
    const char *fileSep, *fileLabel;
    const char *targetSep, *targetLabel;
    bool login;  // telnet: path and file name are user and password before "@"
};

// One row per scheme; composition follows the shown rows with their separators.
constexpr SchemeRow Rows[] = {
    {"http", "://", "Host Address", true, "/", "Path", "/", "File Name", "#", "Target", false},
    {"afs", "://", "Host Address", true, "/", "Path", "/", "File Name", "#", "Target", false},
    {"ftp", "://", "Host Address", true, "/", "Path", "/", "File Name", "#", "Target", false},
    {"gopher", "://", "Host Address", true, "/", "Path", "/", nullptr, " ", "Arguments", false},
    {"file", "://", "Host Address", true, "/", "Path", "/", "File Name", "#", "Target", false},
    {"mailto", ":", "E-Mail Address", false, "/", nullptr, "/", nullptr, "#", nullptr, false},
    {"news", ":", "Newsgroup", false, "/", nullptr, "/", nullptr, "#", nullptr, false},
    {"newssrc", "://", "Host Address", true, "/", "Path", "/", "File Name", "#", "Target", false},
    {"nntp", "://", "Host Address", true, "/", "Path", "/", "File Name", "#", "Target", false},
    {"telnet", "://", "Host Address", true, "", "Logon Username", "", "Password", "#", nullptr, true},
    {"wais", "://", "Host Address", true, "/", "Path", "/", nullptr, "/", "Type", false},
    {"https", "://", "Host Address", true, "/", "Path", "/", "File Name", "#", "Target", false},
};
constexpr int RowCount = int(sizeof Rows / sizeof Rows[0]);

UrlFieldLayout fieldLayout(const char *separator, const char *label)
{
    return {label != nullptr, QString::fromLatin1(separator), QString::fromLatin1(label ? label : "")};
}

const QList<UrlSchemeLayout> &layouts()
{
    static const QList<UrlSchemeLayout> list = [] {
        QList<UrlSchemeLayout> out;
        for (const SchemeRow &r : Rows) {
            UrlSchemeLayout l;
            l.name = QString::fromLatin1(r.name);
            l.fields[HostField] = fieldLayout(r.afterScheme, r.hostLabel);
            l.fields[PortField] = r.port ? fieldLayout(":", "Port") : fieldLayout(":", nullptr);
            l.fields[PathField] = fieldLayout(r.pathSep, r.pathLabel);
            l.fields[FileNameField] = fieldLayout(r.fileSep, r.fileLabel);
            l.fields[TargetField] = fieldLayout(r.targetSep, r.targetLabel);
            out.append(l);
        }
        return out;
    }();
    return list;
}

}  // namespace

int UrlSchemeCount()
{
    return RowCount;
}

QStringList UrlSchemeNames()
{
    QStringList names;
    for (const SchemeRow &r : Rows)
        names.append(QString::fromLatin1(r.name));
    return names;
}

const UrlSchemeLayout *UrlSchemeAt(int scheme)
{
    return scheme >= 0 && scheme < RowCount ? &layouts().at(scheme) : nullptr;
}

QString ComposeUrl(int scheme, const UrlFields &fields)
{
    const UrlSchemeLayout *layout = UrlSchemeAt(scheme);
    if (!layout)
        return {};
    QString url = layout->name;
    bool any = false;
    for (int f = 0; f < UrlFieldCount; ++f)
        any = any || (layout->fields[f].shown && !fields[f].isEmpty());
    if (!any)
        return url;
    // The separator after the scheme goes with whatever follows, so an empty
    // host still gives "file:///path" rather than "file/path".
    url += layout->fields[HostField].separator;
    if (Rows[scheme].login) {
        // scheme://user:password@host:port, each part only when given.
        const QString &user = fields[PathField];
        const QString &password = fields[FileNameField];
        if (!user.isEmpty() || !password.isEmpty()) {
            url += user;
            if (!password.isEmpty())
                url += QLatin1Char(':') + password;
            url += QLatin1Char('@');
        }
        url += fields[HostField];
        if (!fields[PortField].isEmpty())
            url += QLatin1Char(':') + fields[PortField];
        return url;
    }
    url += fields[HostField];
    for (int f = PortField; f < UrlFieldCount; ++f)
        if (layout->fields[f].shown && !fields[f].isEmpty())
            url += layout->fields[f].separator + fields[f];
    return url;
}
