#pragma once
// The device simulator: the PC-1600 running (or not running) the device
// program QELM.BAS, as the program under test meets it on the serial line.
//
//   testing_support::TestEnvironment env;
//   sim::Simulator sim;                       // S1: and S2: present, empty
//   sim.model().drive(sim::DriveCode::S1).addFile("MORVO.DAT", bytes);
//   sim.knobs().replyTo["ROM"].latencyMs = 400;
//   sim::VirtualLine line(sim, env.clock);    // or sim::PtyDevice device(sim);
//   line.attach(env.serialPorts, "ttyS0");    // listed as port 0: bindPort(0), Open()
//   sim.start();                              // the user starts QELM.BAS: greeting
//   ... run the program under test ...
//   EXPECT_EQ(sim.writtenTexts(), (QStringList{"QELM\r\n", "ROM\r\n"}));
//
// Host bytes arrive through a transport. While the device program runs they
// are cut into protocol lines (text, CR, LF); a command line selects its
// Command, which may take argument lines, further lines or a raw payload,
// and queues its reply. The simulator is strict: a line it does not expect
// in its state, or a malformed argument, is a protocol error; a test fails
// when the Simulator goes out of scope with errors it did not take
// (takeProtocolErrors). While the program does not run, bytes are captured
// raw (rawCapture); after awaitProgramLoad they are also the program being
// loaded (the first install), which starts once the line falls quiet.
//
// Every host write is recorded (writes): on the virtual line one record per
// write with its virtual time; on the pseudo-terminal one record per line,
// or per burst of raw bytes, with its arrival time.
//
// A new command is one Command added in Commands.cpp: its word, how many
// argument lines follow, and a function that checks them, changes the model
// and replies (Session).

#include "sim/DeviceModel.h"
#include "sim/Knobs.h"
#include "sim/Outbox.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>

namespace sim {

class Simulator;

// One write of the host, as the device received it.
struct HostWrite {
    QByteArray bytes;
    qint64 atMs;  // virtual time of the write, or arrival time on the pseudo-terminal
};

// What a command's function works with.
class Session {
public:
    DeviceModel& model();
    const Knobs& knobs() const;
    // When the line being handled arrived.
    qint64 now() const { return now_; }

    // Sends a reply, shaped by the knobs of this command.
    void reply(const QByteArray& bytes);
    // Records a protocol error.
    void error(const QString& what);
    // The drive a drive line names; a protocol error and nothing for any other line.
    std::optional<DriveCode> drive(const QByteArray& line);
    // The lines that follow go to `next`, one by one, until it returns false.
    void takeLines(std::function<bool(Session&, const QByteArray& line)> next);
    // The bytes that follow, up to the first quiet gap of `quietMs`, are one
    // payload, handed to `done` at the end of the gap.
    void takePayload(qint64 quietMs, std::function<void(Session&, const QByteArray& payload)> done);
    // The device program ends; what follows is captured raw.
    void stopProgram();

private:
    friend class Simulator;
    Session(Simulator& sim, QByteArray word, qint64 now) : sim_(sim), word_(std::move(word)), now_(now) {}
    Simulator& sim_;
    QByteArray word_;
    qint64 now_;
};

// One command of the device program.
struct Command {
    QByteArray word;  // the command line's text, letter case counting
    // The command word heads its line and the rest of the line is its
    // argument ("TIME" + time argument); it comes as the first argument.
    bool argumentInLine = false;
    // Protocol lines that follow the command line as its arguments.
    int argumentLines = 0;
    std::function<void(Session&, const QList<QByteArray>& arguments)> run;
};

class Simulator {
public:
    Simulator();
    // Fails the running test when protocol errors were recorded and not taken.
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Set these up before a transport serves, or hold lock() while a
    // pseudo-terminal device runs.
    DeviceModel& model() { return model_; }
    Knobs& knobs() { return knobs_; }
    // Adds a command, or replaces the one with the same word.
    void addCommand(Command command);

    // The user starts the device program: it sends its greeting.
    void start();
    bool running() const;

    // The user makes the PC-1600 wait for a program on its serial port (the
    // LOAD of the first-install dialog); a running device program ends. The
    // raw bytes that arrive from then on are the program; once the line has
    // stayed quiet for `quietMs` after its last byte, the load is done and
    // the program starts (its greeting). Until a byte arrives it waits.
    void awaitProgramLoad(qint64 quietMs = kProgramLoadQuietMs);
    bool awaitsProgramLoad() const;
    // The bytes of the last load that was done (empty before).
    QByteArray loadedProgram() const;
    static constexpr qint64 kProgramLoadQuietMs = 1500;

    // What the host sent.
    QList<HostWrite> writes() const;
    // The bytes of each write as text (Latin-1), in order.
    QStringList writtenTexts() const;
    // Everything received while the device program did not run.
    QByteArray rawCapture() const;
    void clearRecord();

    QStringList protocolErrors() const;
    // Returns the errors and forgets them (a test that expects some).
    QStringList takeProtocolErrors();
    // Fails the running test for each recorded error.
    void expectNoProtocolErrors() const;

    // The device sends bytes nobody asked for, `delayMs` from now.
    void sendUnasked(const QByteArray& bytes, qint64 delayMs = 0);

    using Lock = std::unique_lock<std::recursive_mutex>;
    Lock lock() const { return Lock(mutex_); }

    // The transport's side.
    void setTimeSource(std::function<qint64()> now);
    qint64 now() const;
    // The line's baud rate, which paces the device's bytes (0: unknown, no pacing).
    void setLineBaud(qint64 baud);
    double msPerByte() const;
    // Records one host write.
    void record(const QByteArray& bytes, qint64 atMs);
    // Host bytes whose last byte arrived at `atMs`.
    void receive(const QByteArray& bytes, qint64 atMs);
    // Lets time pass to `nowMs`: a payload that has gone quiet ends.
    void advance(qint64 nowMs);
    // When advance() next has something to do.
    std::optional<qint64> nextDeadline() const;
    // True while the device cuts what arrives into protocol lines.
    bool expectsLines() const;
    // The device's bytes towards the host.
    QByteArray takeDue(qint64 nowMs);
    qsizetype dueCount(qint64 nowMs) const;
    std::optional<double> nextDueMs() const;
    // When the device's last queued byte has left.
    double sendBusyUntilMs() const;

private:
    friend class Session;
    enum class Mode { Commands, Arguments, Lines, Payload };

    void handleLine(const QByteArray& line, qint64 atMs);
    void runCommand(const Command& command, const QList<QByteArray>& arguments, qint64 atMs);
    void sendShaped(const QByteArray& word, const QByteArray& bytes, qint64 atMs);
    void addError(const QString& what, qint64 atMs);
    const Command* findCommand(const QByteArray& line) const;
    void stop();
    void startAt(qint64 atMs);
    void takeRaw(const QByteArray& bytes, qint64 atMs);
    std::optional<qint64> loadDoneAt() const;

    mutable std::recursive_mutex mutex_;
    DeviceModel model_;
    Knobs knobs_;
    QList<Command> commands_;
    Outbox outbox_;
    std::function<qint64()> timeSource_;
    qint64 baud_ = 9600;

    bool running_ = false;
    Mode mode_ = Mode::Commands;
    QByteArray lineBuffer_;
    Command pendingCommand_;
    QList<QByteArray> pendingArguments_;
    QByteArray continuationWord_;
    std::function<bool(Session&, const QByteArray&)> takeLines_;
    std::function<void(Session&, const QByteArray&)> payloadDone_;
    QByteArray payload_;
    qint64 payloadQuietMs_ = 0;
    qint64 payloadLastMs_ = 0;

    bool loadArmed_ = false;
    qint64 loadQuietMs_ = 0;
    QByteArray loadBuffer_;
    qint64 loadLastMs_ = 0;
    QByteArray loadedProgram_;

    QList<HostWrite> writes_;
    QByteArray rawCapture_;
    QStringList errors_;
};

}  // namespace sim
