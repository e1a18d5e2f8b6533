/*
 * Runs the device simulator's state machine and the Session that command functions work through.
 * receive() cuts host bytes into CR LF lines while the program runs, and handleLine() routes each
 * line by mode: Commands selects a Command, Arguments collects its argument lines, Lines feeds a
 * continuation function, and Payload gathers raw bytes. Session members write straight into the
 * Simulator's private state, so a command can switch the mode for whatever follows it. Quiet-gap
 * endings of a program load or a payload happen only in advance(), and replies queue in the outbox
 * through sendShaped(). The mutex is recursive, so command functions may call locking members
 * again.
 */
#include "sim/Simulator.h"

#include "sim/Commands.h"

#include <gtest/gtest.h>

namespace sim {

namespace {

const QByteArray kLineEnd = "\r\n";
// Bits a byte takes on the line: start, 8 data, stop.
constexpr double kBitsPerByte = 10.0;

// The greeting as it arrives at a wrong baud rate: bytes above 127 only,
// so no letters at all.
QByteArray garbled(const QByteArray& bytes)
{
    QByteArray out = bytes;
    // XOR and then setting the top bit leaves every byte at 128 or above. For example, 0x51
    // becomes 0x0B and then 0x8B.
    for (char& c : out)
        c = static_cast<char>((static_cast<unsigned char>(c) ^ 0x5A) | 0x80);
    return out;
}

// A line quoted for an error message, control characters made visible.
QString quoted(const QByteArray& line)
{
    QString text;
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes outside printable ASCII become two lowercase hex digits, so a trailing CR shows as
        // \x0d.
        if (u < 32 || u >= 127)
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

// --- Session ---------------------------------------------------------------

DeviceModel& Session::model()
{
    return sim_.model_;
}

const Knobs& Session::knobs() const
{
    return sim_.knobs_;
}

void Session::reply(const QByteArray& bytes)
{
    // The word is the command's own word, or for a continuation the word of the command that set
    // it up, so latency and gaps follow that command's shape.
    sim_.sendShaped(word_, bytes, now_);
}

void Session::error(const QString& what)
{
    // Messages read like "TIME: ..." and carry the arrival time of the line being handled.
    sim_.addError(QString::fromLatin1(word_) + QStringLiteral(": ") + what, now_);
}

std::optional<DriveCode> Session::drive(const QByteArray& line)
{
    const auto code = driveOfLine(line);
    if (!code)
        error(QStringLiteral("not a drive line: ") + quoted(line));
    return code;
}

void Session::takeLines(std::function<bool(Session&, const QByteArray&)> next)
{
    sim_.mode_ = Simulator::Mode::Lines;
    // Kept so that later sessions made for these lines carry the same word for shaping and errors.
    sim_.continuationWord_ = word_;
    sim_.takeLines_ = std::move(next);
}

void Session::takePayload(qint64 quietMs, std::function<void(Session&, const QByteArray&)> done)
{
    sim_.mode_ = Simulator::Mode::Payload;
    sim_.continuationWord_ = word_;
    sim_.payloadDone_ = std::move(done);
    sim_.payload_.clear();
    sim_.payloadQuietMs_ = quietMs;
    // The quiet timer starts at the command line itself, so a payload that never comes ends
    // quietMs later and is handed on empty.
    sim_.payloadLastMs_ = now_;
}

void Session::stopProgram()
{
    sim_.stop();
}

// --- Simulator -------------------------------------------------------------

Simulator::Simulator()
{
    // The built-in commands come first, and a test's addCommand with the same word replaces one in
    // place.
    addDeviceCommands(*this);
}

Simulator::~Simulator()
{
    expectNoProtocolErrors();
}

void Simulator::addCommand(Command command)
{
    Lock l = lock();
    // Replacing keeps the list position. This matters because findCommand returns the first match,
    // and a prefix command can shadow later words.
    for (Command& c : commands_) {
        if (c.word == command.word) {
            c = std::move(command);
            return;
        }
    }
    commands_.append(std::move(command));
}

void Simulator::start()
{
    Lock l = lock();
    startAt(now());
}

void Simulator::startAt(qint64 atMs)
{
    // stop() resets the line state but leaves the load armed, so the load is disarmed here.
    stop();
    loadArmed_ = false;
    loadBuffer_.clear();
    running_ = true;
    const QByteArray greeting = knobs_.garbledGreeting ? garbled(model_.greeting) : model_.greeting;
    // The greeting is timed at atMs, which after a finished load is the quiet deadline and not the
    // current time.
    sendShaped(Knobs::kGreeting, greeting, atMs);
}

void Simulator::awaitProgramLoad(qint64 quietMs)
{
    Lock l = lock();
    stop();
    loadArmed_ = true;
    loadQuietMs_ = quietMs;
    loadBuffer_.clear();
}

bool Simulator::awaitsProgramLoad() const
{
    Lock l = lock();
    return loadArmed_;
}

QByteArray Simulator::loadedProgram() const
{
    Lock l = lock();
    return loadedProgram_;
}

void Simulator::takeRaw(const QByteArray& bytes, qint64 atMs)
{
    rawCapture_ += bytes;
    // An empty chunk leaves loadLastMs_ alone, so receive's empty tail flush does not stretch the
    // quiet gap.
    if (!loadArmed_ || bytes.isEmpty())
        return;
    loadBuffer_ += bytes;
    loadLastMs_ = atMs;
}

std::optional<qint64> Simulator::loadDoneAt() const
{
    if (!loadArmed_ || loadBuffer_.isEmpty())
        return std::nullopt;
    // For example, a last byte at 1000 ms with a 1500 ms quiet gap gives a deadline of 2500 ms.
    // With no byte yet there is no deadline, and the load waits.
    return loadLastMs_ + loadQuietMs_;
}

bool Simulator::running() const
{
    Lock l = lock();
    return running_;
}

void Simulator::stop()
{
    // Takes no lock itself; every caller already holds it. Here pendingCommand_ stays behind and
    // is only read again after it is overwritten.
    running_ = false;
    mode_ = Mode::Commands;
    lineBuffer_.clear();
    pendingArguments_.clear();
    takeLines_ = nullptr;
    payloadDone_ = nullptr;
    payload_.clear();
}

QList<HostWrite> Simulator::writes() const
{
    Lock l = lock();
    return writes_;
}

QStringList Simulator::writtenTexts() const
{
    Lock l = lock();
    QStringList texts;
    for (const HostWrite& w : writes_)
        texts << QString::fromLatin1(w.bytes);
    return texts;
}

QByteArray Simulator::rawCapture() const
{
    Lock l = lock();
    return rawCapture_;
}

void Simulator::clearRecord()
{
    Lock l = lock();
    writes_.clear();
    rawCapture_.clear();
}

QStringList Simulator::protocolErrors() const
{
    Lock l = lock();
    return errors_;
}

QStringList Simulator::takeProtocolErrors()
{
    Lock l = lock();
    QStringList errors;
    errors.swap(errors_);
    return errors;
}

void Simulator::expectNoProtocolErrors() const
{
    for (const QString& e : protocolErrors())
        ADD_FAILURE() << "device protocol error: " << e.toStdString();
}

void Simulator::addError(const QString& what, qint64 atMs)
{
    errors_ << QStringLiteral("at %1 ms: %2").arg(atMs).arg(what);
}

void Simulator::sendUnasked(const QByteArray& bytes, qint64 delayMs)
{
    Lock l = lock();
    // Unshaped: no knobs apply, only pacing.
    outbox_.send(bytes, static_cast<double>(now() + delayMs), msPerByte());
}

void Simulator::setTimeSource(std::function<qint64()> now)
{
    Lock l = lock();
    timeSource_ = std::move(now);
}

qint64 Simulator::now() const
{
    Lock l = lock();
    // Without a transport, time stands at 0.
    return timeSource_ ? timeSource_() : 0;
}

void Simulator::setLineBaud(qint64 baud)
{
    Lock l = lock();
    baud_ = baud;
}

double Simulator::msPerByte() const
{
    Lock l = lock();
    if (!knobs_.pacing || baud_ <= 0)
        return 0;
    // At 9600 baud this gives 10 × 1000 / 9600 ≈ 1.04 ms per byte.
    return kBitsPerByte * 1000.0 / static_cast<double>(baud_);
}

void Simulator::record(const QByteArray& bytes, qint64 atMs)
{
    Lock l = lock();
    writes_.append({bytes, atMs});
}

void Simulator::receive(const QByteArray& bytes, qint64 atMs)
{
    Lock l = lock();
    // Runs first so that a load or payload that went quiet before these bytes arrived ends before
    // they are read. For example, payload bytes last at 100 ms with a 50 ms gap and new bytes at
    // 200 ms: the payload ends at 150 ms, and the new bytes are cut into lines. This may also
    // start the program, which is why running_ is checked only after it.
    advance(atMs);
    if (!running_) {
        takeRaw(bytes, atMs);
        return;
    }
    if (mode_ == Mode::Payload) {
        payload_ += bytes;
        payloadLastMs_ = atMs;
        return;
    }
    lineBuffer_ += bytes;
    qsizetype end;
    // Both conditions are checked again per line, because a handled line may stop the program or
    // begin a payload. An unfinished line waits in lineBuffer_ for the next bytes.
    while (running_ && mode_ != Mode::Payload && (end = lineBuffer_.indexOf(kLineEnd)) >= 0) {
        const QByteArray line = lineBuffer_.left(end);
        lineBuffer_.remove(0, end + kLineEnd.size());
        handleLine(line, atMs);
    }
    // What follows the line that ended the program, or that began a
    // payload, belongs to the new state.
    if (!running_) {
        takeRaw(lineBuffer_, atMs);
        lineBuffer_.clear();
    } else if (mode_ == Mode::Payload && !lineBuffer_.isEmpty()) {
        payload_ += lineBuffer_;
        payloadLastMs_ = atMs;
        lineBuffer_.clear();
    }
}

const Command* Simulator::findCommand(const QByteArray& line) const
{
    for (const Command& c : commands_) {
        // Prefix match for in-line arguments, exact match otherwise.
        if (c.argumentInLine ? line.startsWith(c.word) : line == c.word)
            return &c;
    }
    return nullptr;
}

void Simulator::handleLine(const QByteArray& line, qint64 atMs)
{
    switch (mode_) {
    case Mode::Commands: {
        const Command* command = findCommand(line);
        if (!command) {
            addError(QStringLiteral("unexpected command ") + quoted(line), atMs);
            return;
        }
        QList<QByteArray> arguments;
        // The argument is the rest of the line after the word.
        if (command->argumentInLine)
            arguments << line.mid(command->word.size());
        if (command->argumentLines == 0) {
            runCommand(*command, arguments, atMs);
            return;
        }
        pendingCommand_ = *command;
        pendingArguments_ = arguments;
        mode_ = Mode::Arguments;
        return;
    }
    case Mode::Arguments:
        pendingArguments_ << line;
        // The in-line argument does not count. With one in-line argument and two argument lines,
        // the command runs when the list holds three.
        if (pendingArguments_.size() - (pendingCommand_.argumentInLine ? 1 : 0) == pendingCommand_.argumentLines) {
            mode_ = Mode::Commands;
            runCommand(pendingCommand_, pendingArguments_, atMs);
        }
        return;
    case Mode::Lines: {
        // The function may set up what follows it, so it runs from a copy.
        const auto next = takeLines_;
        Session session(*this, continuationWord_, atMs);
        // A function that switched to Payload, or stopped the program, keeps that state even when
        // it returns false.
        if (!next(session, line) && mode_ == Mode::Lines) {
            mode_ = Mode::Commands;
            takeLines_ = nullptr;
        }
        return;
    }
    case Mode::Payload:
        return;  // receive() hands payload bytes on without cutting lines
    }
}

void Simulator::runCommand(const Command& command, const QList<QByteArray>& arguments, qint64 atMs)
{
    // Set before running, so the function can switch the mode for the lines after it.
    mode_ = Mode::Commands;
    Session session(*this, command.word, atMs);
    // Runs from a copy, because `command` may point into commands_, which the function could
    // change through addCommand.
    const auto run = command.run;
    run(session, arguments);
}

void Simulator::advance(qint64 nowMs)
{
    Lock l = lock();
    // A program load that has gone quiet is done: the program starts.
    if (const auto done = loadDoneAt(); done && nowMs >= *done) {
        loadedProgram_ = loadBuffer_;
        // The program starts at the deadline, not now, and startAt disarms the load.
        startAt(*done);
    }
    if (mode_ != Mode::Payload || nowMs - payloadLastMs_ < payloadQuietMs_)
        return;
    // State is cleared before `done` runs, so `done` can start another payload or continuation.
    const auto done = payloadDone_;
    const QByteArray payload = payload_;
    mode_ = Mode::Commands;
    payloadDone_ = nullptr;
    payload_.clear();
    Session session(*this, continuationWord_, payloadLastMs_ + payloadQuietMs_);
    done(session, payload);
}

std::optional<qint64> Simulator::nextDeadline() const
{
    Lock l = lock();
    // A pending load deadline comes before a payload deadline.
    if (const auto done = loadDoneAt())
        return done;
    if (mode_ != Mode::Payload)
        return std::nullopt;
    return payloadLastMs_ + payloadQuietMs_;
}

bool Simulator::expectsLines() const
{
    Lock l = lock();
    return running_ && mode_ != Mode::Payload;
}

void Simulator::sendShaped(const QByteArray& word, const QByteArray& bytes, qint64 atMs)
{
    const ReplyShape& shape = knobs_.shapeFor(word);
    if (shape.silent)
        return;
    const double pace = msPerByte();
    const double start = static_cast<double>(atMs + shape.latencyMs);
    // For example, with 10 bytes, gapAfterBytes 4 and gapMs 300, four bytes go at the start and
    // six go 300 ms after those four have left. A value of -1 or one that is not below the size
    // means no split.
    if (shape.gapAfterBytes >= 0 && shape.gapAfterBytes < bytes.size()) {
        outbox_.send(bytes.left(shape.gapAfterBytes), start, pace);
        outbox_.send(bytes.mid(shape.gapAfterBytes), outbox_.busyUntilMs() + static_cast<double>(shape.gapMs), pace,
                     shape.endless);
    } else {
        outbox_.send(bytes, start, pace, shape.endless);
    }
    if (!shape.strayAnswer.isEmpty())
        outbox_.send(shape.strayAnswer, outbox_.busyUntilMs() + static_cast<double>(shape.strayDelayMs), pace);
}

QByteArray Simulator::takeDue(qint64 nowMs)
{
    Lock l = lock();
    return outbox_.takeDue(static_cast<double>(nowMs));
}

qsizetype Simulator::dueCount(qint64 nowMs) const
{
    Lock l = lock();
    return outbox_.dueCount(static_cast<double>(nowMs));
}

std::optional<double> Simulator::nextDueMs() const
{
    Lock l = lock();
    return outbox_.nextDueMs();
}

double Simulator::sendBusyUntilMs() const
{
    Lock l = lock();
    return outbox_.busyUntilMs();
}

}  // namespace sim
