#include "sim/Commands.h"

#include "sim/FileCommands.h"
#include "sim/Simulator.h"

#include <optional>

namespace sim {

namespace {

// "QUIT": the device program ends without an answer.
Command quit()
{
    return {"QUIT", false, 0, [](Session& s, const QList<QByteArray>&) { s.stopProgram(); }};
}

// The end of a batch of copies: nothing is answered.
Command neu()
{
    return {"Neu", false, 0, [](Session&, const QList<QByteArray>&) {}};
}

// The identify command: "8" with the floppy drive attached, else "0".
Command identify()
{
    return {"QELM", false, 0, [](Session& s, const QList<QByteArray>&) { s.reply(s.model().identifyReply()); }};
}

// "ROM": the ROM version.
Command rom()
{
    return {"ROM", false, 0, [](Session& s, const QList<QByteArray>&) { s.reply(s.model().romReply()); }};
}

// "TIME" + time argument (month, day, hour, ".", minute, second): the
// device sets its clock and answers with the status reply.
Command time()
{
    return {"TIME", true, 0, [](Session& s, const QList<QByteArray>& a) {
                const QByteArray& argument = a.at(0);
                if (!isTimeArgument(argument))
                    s.error(QStringLiteral("malformed time argument: ") + QString::fromLatin1(argument));
                s.model().deviceTime = argument;
                s.reply(s.model().statusReply());
            }};
}

// "INFO", the drive line, then one line per file (answered by its size)
// until "END" (answered by what the drive's files take up). The lines after
// the drive line get no answer.
Command info()
{
    return {"INFO", false, 1, [](Session& s, const QList<QByteArray>& a) {
                const auto code = s.drive(a.at(0));
                if (!code)
                    return;
                s.takeLines([code = *code](Session& s, const QByteArray& line) {
                    DeviceDrive& drive = s.model().drive(code);
                    const bool end = line == "END";
                    std::optional<qint64> size;
                    if (end)
                        size = drive.maxMemory - drive.freeMemory();
                    else if (const DeviceFile* file = drive.find(line))
                        size = file->bytes.size();
                    else if (drive.listsExtraName(line))
                        size = 0;
                    if (!size) {
                        s.error(QStringLiteral("no such file on %1: %2")
                                    .arg(QString::fromLatin1(driveLine(code)), QString::fromLatin1(line)));
                        return true;
                    }
                    s.reply(s.knobs().sizeAnswers.value(line, DeviceModel::numberReply(*size)));
                    return !end;
                });
            }};
}

}  // namespace

bool isTimeArgument(const QByteArray& argument)
{
    // 10 characters in January to September, 11 in October to December.
    const qsizetype monthDigits = argument.size() - 9;
    if (monthDigits != 1 && monthDigits != 2)
        return false;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const bool point = i == monthDigits + 4;
        if (point ? argument[i] != '.' : (argument[i] < '0' || argument[i] > '9'))
            return false;
    }
    // The month has no leading zero: 1 to 12.
    const int month = argument.left(monthDigits).toInt();
    return argument[0] != '0' && month >= 1 && month <= 12;
}

void addDeviceCommands(Simulator& sim)
{
    sim.addCommand(identify());
    sim.addCommand(rom());
    sim.addCommand(time());
    sim.addCommand(info());
    sim.addCommand(quit());
    sim.addCommand(neu());
    addFileCommands(sim);
}

}  // namespace sim
