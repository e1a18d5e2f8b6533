#pragma once
// The web settings file: where the maker's SFTP server is and how to log in.
//
// The file QelmWeb.txt lies next to the application (in the folder that
// also holds the preferences file). It holds key=value lines; blank lines
// and lines that begin with "#" are ignored, blanks around keys and values
// are dropped, and an unknown key makes the file unusable (a typing error
// must not go unnoticed):
//
//     # the maker's SFTP server
//     host=sftp.example.org
//     port=22
//     user=account@example.org
//     password=the account's password
//     hostkey=SHA256 fingerprint of the server's host key
//     download=www.example.org/download
//
// host      a host name or IPv4 address (letters, digits, "." and "-"), or
//           an IPv6 address in brackets; required.
// port      1 to 65535; 22 when left out.
// user      the account name; required.
// password  the account's password; required.
// hostkey   the base64 SHA-256 fingerprint of the server's host key, as
//           "ssh-keygen -lf <key>.pub" prints it; a leading "SHA256:" is
//           allowed. Required: without it no transfer is made.
// download  the web address named in the newer-version notice; the host
//           when left out.
//
// The file holds the account's password, so it is used only when no other
// user can read or write it (mode 600 or stricter). A missing, unreadable
// or incomplete file, or one that others can read, gives no settings, and
// then every web transfer fails silently.

#include <QString>

#include <optional>

namespace web {

struct WebSettings {
    QString host;
    int port = 22;
    QString user;
    QString password;
    QString hostKeySha256;  // base64, without "SHA256:" and without padding
    QString downloadSite;
};

// The settings file's name in the application folder.
QString webSettingsFileName();

// Reads the settings file from the application folder.
std::optional<WebSettings> readWebSettings();

// Reads a settings file at a path (the checks of readWebSettings included).
std::optional<WebSettings> readWebSettingsFile(const QString& path);

// Reads settings from the file's text; nothing about the file itself is
// checked.
std::optional<WebSettings> parseWebSettings(const QByteArray& text);

}  // namespace web
