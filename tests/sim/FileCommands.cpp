#include "sim/FileCommands.h"

#include "sim/Simulator.h"

#include <optional>

namespace sim {

namespace {

// The most bytes one COPY to the floppy drive takes.
constexpr qsizetype kFloppyCopyLimit = 9472;

QString text(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// "README      " lists as "README" without blanks; the host may send it as
// its compact name "README.".
QByteArray compactNameOf(const DeviceFile& file)
{
    const QByteArray spaceless = file.spacelessName();
    return file.nameField.contains('.') ? spaceless : spaceless + '.';
}

// The position of the file a name line names on a drive, or -1.
qsizetype fileIndex(const DeviceDrive& drive, const QByteArray& name)
{
    for (qsizetype i = 0; i < drive.files.size(); ++i) {
        const DeviceFile& file = drive.files.at(i);
        if (file.spacelessName() == name || compactNameOf(file) == name)
            return i;
    }
    return -1;
}

// The drive a command names, when it is there; else a protocol error.
DeviceDrive* presentDrive(Session& s, const QByteArray& line)
{
    const auto code = s.drive(line);
    if (!code)
        return nullptr;
    DeviceDrive& drive = s.model().drive(*code);
    if (!drive.present) {
        s.error(QStringLiteral("drive %1 is not there").arg(text(line)));
        return nullptr;
    }
    return &drive;
}

// The position of the file a command names, when it is there; else a
// protocol error and -1.
qsizetype namedFile(Session& s, const DeviceDrive& drive, const QList<QByteArray>& a)
{
    const qsizetype i = fileIndex(drive, a.at(0));
    if (i < 0)
        s.error(QStringLiteral("no such file on %1: %2").arg(text(a.at(1)), text(a.at(0))));
    return i;
}

// The file a SET, DELETE or RENAME names, when the device can reach it for
// a change: on a present drive, not on a write-protected floppy. Else a
// protocol error and -1.
qsizetype reachableFile(Session& s, const QList<QByteArray>& a, DeviceDrive** drive)
{
    *drive = presentDrive(s, a.at(1));
    if (!*drive)
        return -1;
    if (*drive == &s.model().drive(DriveCode::X) && s.model().diskWriteProtected) {
        s.error(QStringLiteral("the disk in X: is write-protected: ") + text(a.at(0)));
        return -1;
    }
    return namedFile(s, **drive, a);
}

// The file a DELETE or RENAME names, when the device may change it: a
// reachable file that is not write-protected itself. Else a protocol error
// and -1.
qsizetype changeableFile(Session& s, const QList<QByteArray>& a, DeviceDrive** drive)
{
    const qsizetype i = reachableFile(s, a, drive);
    if (i >= 0 && (*drive)->files.at(i).writeProtected()) {
        s.error(QStringLiteral("file is write-protected: ") + text(a.at(0)));
        return -1;
    }
    return i;
}

Command outCopy()
{
    return {"OUTCOPY", false, 2, [](Session& s, const QList<QByteArray>& a) {
                DeviceDrive* drive = presentDrive(s, a.at(1));
                if (!drive)
                    return;
                if (const qsizetype i = namedFile(s, *drive, a); i >= 0)
                    s.reply(drive->files.at(i).bytes);
            }};
}

Command deleteFile()
{
    return {"DELETE", false, 2, [](Session& s, const QList<QByteArray>& a) {
                DeviceDrive* drive = nullptr;
                const qsizetype i = changeableFile(s, a, &drive);
                if (i < 0)
                    return;
                drive->files.removeAt(i);
            }};
}

Command copy(FileCommandTiming timing)
{
    return {"COPY", false, 2, [timing](Session& s, const QList<QByteArray>& a) {
                const QByteArray name = a.at(0);
                const QByteArray driveLine = a.at(1);
                if (name.isEmpty()) {
                    s.error(QStringLiteral("empty file name"));
                    return;
                }
                DeviceDrive* target = presentDrive(s, driveLine);
                if (!target)
                    return;
                const bool floppy = target == &s.model().drive(DriveCode::X);
                if (floppy && s.model().diskWriteProtected) {
                    s.error(QStringLiteral("the disk in X: is write-protected: ") + text(name));
                    return;
                }
                s.takePayload(timing.copyQuietMs, [name, driveLine, floppy](Session& s, const QByteArray& payload) {
                    if (floppy && payload.size() > kFloppyCopyLimit) {
                        s.error(QStringLiteral("%1 bytes are more than X: takes in one COPY: ").arg(payload.size()) +
                                text(name));
                        return;
                    }
                    // The drive was there when the command came.
                    DeviceDrive& drive = s.model().drive(*driveOfLine(driveLine));
                    const qsizetype i = fileIndex(drive, name);
                    if (i >= 0)
                        drive.files[i].bytes = payload;
                    else
                        drive.addFile(name, payload);
                    s.reply(kCopyEnd);
                });
            }};
}

// "INCOPY", source name, source drive, target name, target drive: the
// device copies the file byte for byte; nothing is answered.
Command inCopy()
{
    return {"INCOPY", false, 4, [](Session& s, const QList<QByteArray>& a) {
                const QByteArray targetName = a.at(2);
                DeviceDrive* from = presentDrive(s, a.at(1));
                DeviceDrive* to = presentDrive(s, a.at(3));
                if (!from || !to)
                    return;
                const qsizetype i = fileIndex(*from, a.at(0));
                if (i < 0) {
                    s.error(QStringLiteral("no such file on %1: %2").arg(text(a.at(1)), text(a.at(0))));
                    return;
                }
                if (targetName.isEmpty()) {
                    s.error(QStringLiteral("empty target name"));
                    return;
                }
                if (fileIndex(*to, targetName) >= 0) {
                    s.error(QStringLiteral("%1 holds %2 already").arg(text(a.at(3)), text(targetName)));
                    return;
                }
                const QByteArray bytes = from->files.at(i).bytes;
                to->addFile(targetName, bytes);
            }};
}

// Why a name is not one the device takes as a file name, or nothing: it
// must be upper case 8.3 with its ".", base up to 8 and extension up to 3
// characters, without blanks or control characters.
std::optional<QString> notInDeviceForm(const QByteArray& name)
{
    if (name.isEmpty())
        return QStringLiteral("empty file name");
    const qsizetype dot = name.indexOf('.');
    if (dot < 0)
        return QStringLiteral("no \".\" in ") + text(name);
    if (dot > 8 || name.size() - dot - 1 > 3)
        return QStringLiteral("not an 8.3 name: ") + text(name);
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == ' ' || (c >= 'a' && c <= 'z'))
            return QStringLiteral("not in device form: ") + text(name);
    }
    return std::nullopt;
}

// "RENAME", old name, drive, new name: the file takes the new name's field
// and keeps its tail; nothing is answered.
Command rename()
{
    return {"RENAME", false, 3, [](Session& s, const QList<QByteArray>& a) {
                const QByteArray& newName = a.at(2);
                DeviceDrive* drive = nullptr;
                const qsizetype i = changeableFile(s, a, &drive);
                if (i < 0)
                    return;
                if (const std::optional<QString> why = notInDeviceForm(newName)) {
                    s.error(*why);
                    return;
                }
                if (const qsizetype other = fileIndex(*drive, newName); other >= 0 && other != i) {
                    s.error(QStringLiteral("%1 holds %2 already").arg(text(a.at(1)), text(newName)));
                    return;
                }
                drive->files[i].nameField = nameFieldOf(newName);
            }};
}

// "SET", name, drive, attribute: "P" sets the file's write protection, one
// blank clears it; nothing is answered. The flag is the tail's character
// after its ",": a tail that does not begin with "," gets ",P" put in front
// when the protection is set; a clear turns every ",P" of the tail into ", ".
Command setAttribute()
{
    return {"SET", false, 3, [](Session& s, const QList<QByteArray>& a) {
                const QByteArray& attribute = a.at(2);
                DeviceDrive* drive = nullptr;
                const qsizetype i = reachableFile(s, a, &drive);
                if (i < 0)
                    return;
                QByteArray& tail = drive->files[i].tail;
                if (attribute == "P") {
                    if (tail.startsWith(','))
                        tail = ",P" + tail.mid(2);
                    else
                        tail.prepend(",P");
                } else if (attribute == " ") {
                    for (qsizetype at = 0; at + 1 < tail.size(); ++at) {
                        if (tail.at(at) == ',' && (tail.at(at + 1) == 'P' || tail.at(at + 1) == 'p'))
                            tail[at + 1] = ' ';
                    }
                } else {
                    s.error(QStringLiteral("not an attribute: \"%1\"").arg(text(attribute)));
                }
            }};
}

}  // namespace

void addFileCommands(Simulator& sim, FileCommandTiming timing)
{
    sim.addCommand(outCopy());
    sim.addCommand(deleteFile());
    sim.addCommand(copy(timing));
    sim.addCommand(inCopy());
    sim.addCommand(rename());
    sim.addCommand(setAttribute());
}

}  // namespace sim
