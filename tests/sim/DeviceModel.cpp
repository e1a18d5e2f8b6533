/*
 * Builds the simulated device's state and the text of its replies. Files are kept as a padded name
 * field, a tail and their bytes. Drives add up their files' block-rounded sizes into used and free
 * memory. The model holds three drives, and its status reply strings together a presence header,
 * each present drive's marker, free memory and listing, and a battery field. Handlers change
 * drives and files, and each reply is built fresh from them, so a change shows in the next status
 * reply.
 */
#include "sim/DeviceModel.h"

namespace sim {

namespace {

// S1: and S2: each start with this capacity; X: gets kFloppyBytes only when it is attached with no
// capacity already set.
constexpr qint64 kRamCardBytes = 32768;
constexpr qint64 kFloppyBytes = 65536;
// Added to the battery reading in the status reply's last field when the disk in X: is
// write-protected: a reading of 200 then shows as 700.
constexpr qint64 kProtectedDiskMark = 500;

}  // namespace

QByteArray DeviceFile::spacelessName() const
{
    QByteArray name = nameField;
    name.replace(' ', QByteArray());
    return name;
}

bool DeviceFile::writeProtected() const
{
    // Letter case is ignored, so a tail ",p" counts as protected, while ", " (what a SET clear
    // leaves) does not.
    return tail.toUpper().contains(",P");
}

QByteArray DeviceFile::listingLine() const
{
    return nameField + tail + "\r\n";
}

QByteArray nameFieldOf(const QByteArray& name)
{
    const qsizetype dot = name.indexOf('.');
    const QByteArray base = (dot < 0 ? name : name.left(dot)).left(8);
    const QByteArray ext = (dot < 0 ? QByteArray() : name.mid(dot + 1)).left(3);
    // Parts are cut before padding, so "VERYLONGNAME.TEXT" gives "VERYLONG.TEX", and a name
    // without a dot, "README", gives "README  .   ".
    return base.leftJustified(8, ' ') + '.' + ext.leftJustified(3, ' ');
}

qint64 occupiedSize(qint64 n)
{
    // A whole block is added even for an exact multiple: 0 bytes take 512, 700 take 1024, and 512
    // take 1024.
    return (n / 512 + 1) * 512;
}

QByteArray driveLine(DriveCode code)
{
    switch (code) {
    case DriveCode::S1: return "S1:";
    case DriveCode::S2: return "S2:";
    case DriveCode::X: return "X:";
    }
    // Reached only for a value outside the three named drives.
    return {};
}

std::optional<DriveCode> driveOfLine(const QByteArray& line)
{
    for (DriveCode code : {DriveCode::S1, DriveCode::S2, DriveCode::X}) {
        if (line == driveLine(code))
            return code;
    }
    return std::nullopt;
}

qint64 DeviceDrive::usedMemory() const
{
    qint64 used = 0;
    for (const DeviceFile& file : files)
        used += occupiedSize(file.bytes.size());
    return used;
}

qint64 DeviceDrive::freeMemory() const
{
    // An override wins outright, whatever the files hold; without one, S1: holding a single
    // 700-byte file reports 32768 - 1024 = 31744.
    return freeMemoryOverride ? *freeMemoryOverride : maxMemory - usedMemory();
}

DeviceFile& DeviceDrive::addFile(const QByteArray& name, const QByteArray& bytes, const QByteArray& tail)
{
    files.append({nameFieldOf(name), tail, bytes});
    return files.last();
}

DeviceFile* DeviceDrive::find(const QByteArray& spacelessName)
{
    for (DeviceFile& file : files) {
        if (file.spacelessName() == spacelessName)
            return &file;
    }
    return nullptr;
}

QByteArray DeviceDrive::listing() const
{
    QByteArray text;
    for (const DeviceFile& file : files)
        text += file.listingLine();
    for (const QByteArray& line : extraListingLines)
        text += line + "\r\n";
    return text;
}

bool DeviceDrive::listsExtraName(const QByteArray& name) const
{
    // Taken by value so its blanks can be stripped; the name counts when it appears anywhere
    // inside the stripped line, not only as the whole line.
    for (QByteArray line : extraListingLines) {
        line.replace(' ', QByteArray());
        if (line.contains(name))
            return true;
    }
    return false;
}

DeviceModel::DeviceModel()
{
    for (DriveCode code : {DriveCode::S1, DriveCode::S2}) {
        drive(code).present = true;
        drive(code).maxMemory = kRamCardBytes;
    }
}

void DeviceModel::setFloppyAttached(bool attached)
{
    floppyAttached_ = attached;
    drive(DriveCode::X).present = attached;
    // A capacity a test set before attaching is kept; detaching only hides the drive and leaves
    // its capacity and files as they are.
    if (attached && drive(DriveCode::X).maxMemory == 0)
        drive(DriveCode::X).maxMemory = kFloppyBytes;
}

QByteArray DeviceModel::identifyReply() const
{
    return floppyAttached_ ? "8\r\n" : "0\r\n";
}

QByteArray DeviceModel::romReply() const
{
    return numberReply(romNumber);
}

QByteArray DeviceModel::statusReply() const
{
    if (statusReplyOverride)
        return *statusReplyOverride;
    auto flag = [this](DriveCode code) { return drive(code).present ? '1' : '0'; };
    // With S1: and S2: present and no floppy, the header is "S11  S21  X 0  ".
    QByteArray reply = QByteArray("S1") + flag(DriveCode::S1) + "  S2" + flag(DriveCode::S2) + "  X "
                       + flag(DriveCode::X) + "  ";
    for (DriveCode code : {DriveCode::S1, DriveCode::S2, DriveCode::X}) {
        const DeviceDrive& d = drive(code);
        // An absent drive adds nothing, not even its marker.
        if (d.present)
            reply += driveLine(code) + QByteArray::number(d.freeMemory()) + '*' + d.listing();
    }
    const qint64 field = battery + (diskWriteProtected ? kProtectedDiskMark : 0);
    // Battery 200 with no write protection gives "   200"; wider values are not cut.
    reply += QByteArray::number(field).rightJustified(6, ' ');
    return reply;
}

QByteArray DeviceModel::numberReply(qint64 n)
{
    return QByteArray::number(n) + "\r\n";
}

}  // namespace sim
