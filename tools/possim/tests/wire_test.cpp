// possim as a child process: its TCP endpoints, its simulated bus, its control channel, its
// faults and its log, spoken to byte for byte.
#include "tools/possim/testing/possim_process.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTcpSocket>
#include <QThread>

namespace possim::testing {
namespace {

// Gives each test its own emulator and one bus connection. Members are destroyed in reverse order,
// so busSocket closes before sim stops the child.
class PosSimWire : public ::testing::Test {
protected:
    // May be called again within a test, since start() first stops the running emulator.
    // ASSERT_TRUE returns from this helper only, not from the test that called it.
    void startWith(const QString& model, const QStringList& arguments = {}) {
        ASSERT_TRUE(sim.start(model, arguments)) << sim.errorString().toStdString();
    }

    // An accepted instruction is echoed after "ok ", so "fault none" gives "ok fault none".
    // Waiting for that answer means the emulator has handled the instruction before the test sends
    // its next traffic.
    void instruct(const QString& instruction) {
        EXPECT_EQ(sim.send(instruction).toStdString(), ("ok " + instruction).toStdString());
    }

    /// Bytes from `socket` until `count` have come or `ms` have passed.
    static QByteArray readFor(QTcpSocket& socket, qsizetype count, int ms) {
        // The result is shorter than count when time runs out, and can be longer, because
        // readAll() takes whatever has arrived.
        QByteArray got;
        QDeadlineTimer deadline(ms);
        while (got.size() < count && !deadline.hasExpired()) {
            // Waits only when the buffer is empty. Bytes that an earlier wait already brought in
            // raise no new signal, and waiting for one could use up the whole deadline.
            if (socket.bytesAvailable() == 0)
                socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
            got += socket.readAll();
        }
        return got;
    }

    /// One request line on the bus; the answer line.
    QByteArray bus(const QByteArray& request) {
        // Connects on first use. A test that restarts the emulator calls busSocket.abort() first,
        // so that the next request connects to the new bus path.
        if (busSocket.state() != QLocalSocket::ConnectedState) {
            busSocket.connectToServer(sim.busPath());
            EXPECT_TRUE(busSocket.waitForConnected(3000)) << sim.busPath().toStdString();
        }
        busSocket.write(request + '\n');
        busSocket.waitForBytesWritten(3000);
        QDeadlineTimer deadline(3000);
        // Waits in slices of 100 ms because an answer may come in pieces; after 3 seconds without
        // a full line the result is whatever readLine() finds, normally empty.
        while (!busSocket.canReadLine() && !deadline.hasExpired())
            busSocket.waitForReadyRead(100);
        return busSocket.readLine().trimmed();
    }

    PosSimProcess sim;
    QLocalSocket busSocket;
};

TEST_F(PosSimWire, FcuAnswersOnEachEndpointEndedByAByteZero) {
    startWith("MATURO FCU");
    ASSERT_NE(sim.tablePort(), 0);
    ASSERT_NE(sim.mastPort(), 0);
    ASSERT_NE(sim.tablePort(), sim.mastPort());
    QTcpSocket table;
    table.connectToHost("127.0.0.1", sim.tablePort());
    ASSERT_TRUE(table.waitForConnected(3000));
    // The length is given because the text holds zero bytes: 8 for "LD 1 DV" with its end and 3
    // for "CP" with its own. The select has no reply, so the first bytes back are CP's.
    table.write(QByteArray("LD 1 DV\0CP\0", 11));
    EXPECT_EQ(readFor(table, 2, 3000), QByteArray("0\0", 2));
    table.write(QByteArray("*IDN?\0", 6));
    EXPECT_EQ(readFor(table, 24, 3000), QByteArray("POSSIM,MATURO FCU,0,1.0\0", 24));
    // A command split over two writes is taken whole.
    table.write("C");
    // Sends "C" off and lets it travel alone, so that the emulator has to keep half a command
    // until the rest arrives.
    table.waitForBytesWritten(1000);
    QThread::msleep(30);
    table.write(QByteArray("P\0", 2));
    EXPECT_EQ(readFor(table, 2, 3000), QByteArray("0\0", 2));

    QTcpSocket mast;
    mast.connectToHost("127.0.0.1", sim.mastPort());
    ASSERT_TRUE(mast.waitForConnected(3000));
    mast.write(QByteArray("LD 0 DV\0CP\0", 11));
    EXPECT_EQ(readFor(mast, 4, 3000), QByteArray("100\0", 4));

    ASSERT_TRUE(sim.waitForReceived(5));
    EXPECT_EQ(sim.received("tcp:table"),
              (QList<QByteArray>{QByteArray("LD 1 DV\0", 8), QByteArray("CP\0", 3),
                                 QByteArray("*IDN?\0", 6), QByteArray("CP\0", 3)}));
    EXPECT_EQ(sim.received("tcp:mast"),
              (QList<QByteArray>{QByteArray("LD 0 DV\0", 8), QByteArray("CP\0", 3)}));
    // Six commands, four on the table's endpoint and two on the mast's. The two selects go
    // unanswered, which leaves four replies: CP three times and *IDN? once.
    EXPECT_EQ(sim.send("stats").toStdString(),
              "stats commands=6 replies=4 connections=2 table=0 mast=100 moving=00 "
              "polarization=vertical");
}

// Each bus answer begins with a status number. "dev" adds a descriptor, or -1 when nobody is at
// the address; "rd" adds the bytes in hex, or "-" when there are none; "rsp" adds the poll byte.
TEST_F(PosSimWire, BusFindsTheDeviceWritesReadsAndPolls) {
    startWith("MATURO MCU", {"--address", "7"});
    EXPECT_EQ(bus("dev 0 3 0 11 1 0"), "32768 -1"); // nobody at 3
    // The second number of the request is the address, here the 7 given to the emulator at the
    // start.
    const QList<QByteArray> opened = bus("dev 0 7 0 11 1 0").split(' ');
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], "256");
    const QByteArray ud = opened[1];
    EXPECT_EQ(bus("rsp " + ud), "256 0");
    EXPECT_EQ(bus("rd " + ud + " 10"), "49152 -"); // nothing waits: ERR TIMO at once
    // The bytes travel in hex, so that spaces and the line feed inside a command can't break up
    // the one-line request.
    EXPECT_EQ(bus("wrt " + ud + ' ' + QByteArray("LD 0 DV\n").toHex()), "8448");
    EXPECT_EQ(bus("wrt " + ud + ' ' + QByteArray("CP\n").toHex()), "8448");
    // The poll byte is 16 while a reply waits and 0 otherwise, as the polls before the writes and
    // after the last read show.
    EXPECT_EQ(bus("rsp " + ud), "256 16");
    // A read shorter than the reply takes part of it, without END.
    EXPECT_EQ(bus("rd " + ud + " 2"), "256 " + QByteArray("10").toHex());
    // The reply is "100\n", and the first read took "10". This one takes the rest and reaches the
    // end, so its status is 8448, which is 256 plus 8192 for END.
    EXPECT_EQ(bus("rd " + ud + " 10"), "8448 " + QByteArray("0\n").toHex());
    EXPECT_EQ(bus("rsp " + ud), "256 0");
    // Pointed elsewhere, the descriptor finds nobody.
    EXPECT_EQ(bus("pad " + ud + " 4"), "256");
    EXPECT_EQ(bus("wrt " + ud + ' ' + QByteArray("CP\n").toHex()), "32768");
    // A descriptor that was never opened gives the same error status as an address with nobody
    // there.
    EXPECT_EQ(bus("rd 99 10"), "32768 -");
    ASSERT_TRUE(sim.waitForReceived(2, "gpib:7"));
    // Just two commands: the CP written to address 4 reached nobody, so it left no entry.
    EXPECT_EQ(sim.received("gpib:7"),
              (QList<QByteArray>{QByteArray("LD 0 DV\n"), QByteArray("CP\n")}));
}

TEST_F(PosSimWire, Emco2090HasAControllerAtEachAddress) {
    startWith("2090", {"--table-address", "5", "--mast-address", "6"});
    // value(1) gives an empty array when the answer has no second word, where indexing would be
    // out of range.
    const QByteArray table = bus("dev 0 5 0 11 1 0").split(' ').value(1);
    const QByteArray mast = bus("dev 0 6 0 11 1 0").split(' ').value(1);
    ASSERT_NE(table, "-1");
    ASSERT_NE(mast, "-1");
    bus("wrt " + table + ' ' + QByteArray("CP?\n").toHex());
    bus("wrt " + mast + ' ' + QByteArray("CP?\n").toHex());
    // Both queries were written before either read, so each address has to hold its own reply
    // until it is fetched.
    EXPECT_EQ(bus("rd " + table + " 20"), "8448 " + QByteArray("0\n").toHex());
    EXPECT_EQ(bus("rd " + mast + " 20"), "8448 " + QByteArray("100\n").toHex());
    // A move reaches its target, the 2090 flagging completion with *OPC?.
    instruct("speed table 500");
    bus("wrt " + table + ' ' + QByteArray("TG 45; SK;*OPC\n").toHex());
    QElapsedTimer clock;
    clock.start();
    QByteArray done;
    // The move itself sends no reply, so the loop asks *OPC? until the answer is 1. Each round
    // reads the reply it asked for, so none is left over to be taken for a later one.
    while (clock.elapsed() < 3000) {
        bus("wrt " + table + ' ' + QByteArray("*OPC?\n").toHex());
        done = bus("rd " + table + " 20");
        if (done == "8448 " + QByteArray("1\n").toHex())
            break;
        QThread::msleep(10);
    }
    EXPECT_EQ(done, "8448 " + QByteArray("1\n").toHex());
    // The spaces around the text make the figures match whole, so that a table at 450 would not
    // pass for 45.
    EXPECT_TRUE(sim.send("stats").contains(" table=45 mast=100 moving=00 "));
}

TEST_F(PosSimWire, ControlChannelPlacesAxesAndRefusesNonsense) {
    startWith("MCU");
    instruct("position table 120");
    instruct("position mast 250");
    instruct("polarization horizontal");
    // Control instructions move the axes at once and are not counted as commands; the counters
    // stay at 0 until a client speaks.
    EXPECT_EQ(sim.send("stats").toStdString(),
              "stats commands=0 replies=0 connections=0 table=120 mast=250 moving=00 "
              "polarization=horizontal");
    EXPECT_TRUE(sim.send("fault sideways").startsWith("error unknown fault sideways"));
    EXPECT_TRUE(sim.send("position roof 3").startsWith("error unknown instruction"));
    // A speed of 0 is refused rather than stored.
    EXPECT_TRUE(sim.send("speed mast 0").startsWith("error"));
    // The new upper limit has to show on the wire: UL reads 300 below, where the mast's default is
    // 400.
    instruct("limits mast 150 300");
    // Without an --address argument the controller answers at address 1.
    const QByteArray ud = bus("dev 0 1 0 11 1 0").split(' ').value(1);
    bus("wrt " + ud + ' ' + QByteArray("LD 0 DV\n").toHex());
    bus("wrt " + ud + ' ' + QByteArray("UL\n").toHex());
    EXPECT_EQ(bus("rd " + ud + " 20"), "8448 " + QByteArray("300\n").toHex());
    // Empties the log as well as the counters; the three commands written above must be gone from
    // both.
    instruct("clear");
    EXPECT_TRUE(sim.received().isEmpty());
    EXPECT_TRUE(sim.send("stats").startsWith("stats commands=0 replies=0 connections=0"));
}

TEST_F(PosSimWire, BusFaultsSilenceCutAndAbsence) {
    startWith("MCU");
    const QByteArray ud = bus("dev 0 1 0 11 1 0").split(' ').value(1);
    bus("wrt " + ud + ' ' + QByteArray("LD 0 DV\n").toHex());
    instruct("fault silence");
    // Under silence the write still succeeds and the command is taken; only the reply is missing,
    // so the read is what times out.
    EXPECT_EQ(bus("wrt " + ud + ' ' + QByteArray("CP\n").toHex()), "8448");
    EXPECT_EQ(bus("rd " + ud + " 20"), "49152 -");
    // Clears one fault before setting the next, so that each is seen by itself.
    instruct("fault none");
    instruct("fault cut");
    bus("wrt " + ud + ' ' + QByteArray("CP\n").toHex());
    // "100" cut to its first half, with no line feed.
    EXPECT_EQ(bus("rd " + ud + " 20"), "8448 " + QByteArray("1").toHex());
    instruct("fault absent");
    EXPECT_EQ(bus("dev 0 1 0 11 1 0"), "32768 -1");
    // Absence also affects a descriptor opened earlier: its write now fails, where under silence
    // it was accepted.
    EXPECT_EQ(bus("wrt " + ud + ' ' + QByteArray("CP\n").toHex()), "32768");
    instruct("fault none");
    // The old descriptor works again once the fault is gone, and the mast selected before the
    // faults is still selected, hence 100.
    bus("wrt " + ud + ' ' + QByteArray("CP\n").toHex());
    EXPECT_EQ(bus("rd " + ud + " 20"), "8448 " + QByteArray("100\n").toHex());
    instruct("missing table on");
    startWith("CO2000");
    // The socket belongs to the emulator that startWith() has just replaced. Dropping it makes
    // bus() connect to the new one.
    busSocket.abort();
    const QByteArray co = bus("dev 0 1 0 11 1 0").split(' ').value(1);
    instruct("missing mast on");
    bus("wrt " + co + ' ' + QByteArray("LD 0 DV\n").toHex());
    EXPECT_EQ(bus("rd " + co + " 20"), "8448 " + QByteArray("E - D\n").toHex());
}

TEST_F(PosSimWire, SilenceOfOneAxisLeavesTheOtherAnswering) {
    // Puts a readable command into the hex form the bus takes and returns the status line.
    const auto wrt = [&](const QByteArray& ud, const QByteArray& command) {
        return bus("wrt " + ud + ' ' + command.toHex());
    };
    // The read status for a timeout, with no bytes: what a silenced axis gives.
    const QByteArray none = "49152 -";
    // One controller: the axis selected when the command is served.
    startWith("MCU");
    const QByteArray ud = bus("dev 0 1 0 11 1 0").split(' ').value(1);
    instruct("fault silence table");
    wrt(ud, "LD 1 DV\n");
    wrt(ud, "CP\n");
    EXPECT_EQ(bus("rd " + ud + " 20"), none);
    // The select is obeyed although the table is silenced and still selected at that moment, so
    // the CP after it belongs to the mast and is answered.
    wrt(ud, "LD 0 DV\n");
    wrt(ud, "CP\n");
    EXPECT_EQ(bus("rd " + ud + " 20"), "8448 " + QByteArray("100\n").toHex());
    instruct("fault none");
    instruct("fault silence mast");
    // The mast is still selected from the step before, and now it is the silenced one.
    wrt(ud, "CP\n");
    EXPECT_EQ(bus("rd " + ud + " 20"), none);
    wrt(ud, "LD 1 DV\n");
    wrt(ud, "BU\n");
    EXPECT_EQ(bus("rd " + ud + " 20"), "8448 " + QByteArray("0\n").toHex());
    // A CO controller's select of the silenced axis goes unanswered too.
    startWith("CO2000");
    busSocket.abort();
    const QByteArray co = bus("dev 0 1 0 11 1 0").split(' ').value(1);
    instruct("fault silence table");
    wrt(co, "LD 1 DV\n");
    EXPECT_EQ(bus("rd " + co + " 20"), none);
    // The axis being selected decides, not the one selected before: choosing the mast is answered
    // with "OK" while the table stays silent.
    wrt(co, "LD 0 DV\n");
    EXPECT_EQ(bus("rd " + co + " 20"), "8448 " + QByteArray("OK\n").toHex());

    // The 2090: the axis of the address.
    startWith("2090");
    busSocket.abort();
    // Without address arguments the 2090 has its table at 1 and its mast at 2.
    const QByteArray table = bus("dev 0 1 0 11 1 0").split(' ').value(1);
    const QByteArray mast = bus("dev 0 2 0 11 1 0").split(' ').value(1);
    instruct("fault silence mast");
    wrt(table, "CP?\n");
    wrt(mast, "CP?\n");
    EXPECT_EQ(bus("rd " + table + " 20"), "8448 " + QByteArray("0\n").toHex());
    EXPECT_EQ(bus("rd " + mast + " 20"), none);

    // The FCU: the endpoint, whatever it selects.
    startWith("FCU");
    instruct("fault silence table");
    QTcpSocket tableLink;
    tableLink.connectToHost("127.0.0.1", sim.tablePort());
    ASSERT_TRUE(tableLink.waitForConnected(3000));
    // Selects the mast over the table's endpoint. If silence followed the selection, CP would be
    // answered here; the 17 bytes are three commands of 8, 3 and 6.
    tableLink.write(QByteArray("LD 0 DV\0CP\0*IDN?\0", 17));
    QTcpSocket mastLink;
    mastLink.connectToHost("127.0.0.1", sim.mastPort());
    ASSERT_TRUE(mastLink.waitForConnected(3000));
    mastLink.write(QByteArray("LD 1 DV\0CP\0", 11));
    EXPECT_EQ(readFor(mastLink, 2, 3000), QByteArray("0\0", 2));
    // Asks for a single byte and expects the 300 ms to pass without one.
    EXPECT_EQ(readFor(tableLink, 1, 300), QByteArray());
    // With no reply to wait for, the log is the only sign that the commands arrived before the
    // counters are read.
    ASSERT_TRUE(sim.waitForReceived(3, "tcp:table"));
    // Three commands on the table's link and two on the mast's make 5; the one reply is the CP on
    // the mast's link.
    EXPECT_TRUE(sim.send("stats").startsWith("stats commands=5 replies=1 "));
}

TEST_F(PosSimWire, TcpFaultsRefuseDropFloodAndTrickle) {
    startWith("FCU");
    instruct("fault refuse mast");
    QTcpSocket mast;
    mast.connectToHost("127.0.0.1", sim.mastPort());
    EXPECT_FALSE(mast.waitForConnected(2000));
    EXPECT_EQ(mast.error(), QAbstractSocket::ConnectionRefusedError);
    QTcpSocket table;
    // The fault names one endpoint, so the other must still accept a connection.
    table.connectToHost("127.0.0.1", sim.tablePort());
    ASSERT_TRUE(table.waitForConnected(2000));
    table.disconnectFromHost();

    instruct("fault none");
    instruct("fault drop");
    QTcpSocket dropped;
    dropped.connectToHost("127.0.0.1", sim.tablePort());
    ASSERT_TRUE(dropped.waitForConnected(2000));
    // A dropped connection is accepted first and then closed by the emulator, which is why
    // connecting succeeds above.
    EXPECT_TRUE(dropped.waitForDisconnected(2000));

    instruct("fault none");
    instruct("fault chunked 20");
    QTcpSocket slow;
    slow.connectToHost("127.0.0.1", sim.tablePort());
    ASSERT_TRUE(slow.waitForConnected(2000));
    slow.write(QByteArray("LD 0 DV\0CP\0", 11));
    ASSERT_TRUE(slow.waitForReadyRead(2000));
    QByteArray first = slow.readAll();
    EXPECT_EQ(first.size(), 1) << first.toStdString(); // one byte at a time
    // The first read brought 1 byte of the 4 in "100\0", so 3 are still to come.
    first += readFor(slow, 4 - first.size(), 2000);
    EXPECT_EQ(first, QByteArray("100\0", 4));

    instruct("fault none");
    instruct("fault flood");
    // The same connection is used again. The mast selected on it is still selected, so the flood
    // opens with the mast's reply.
    slow.write(QByteArray("CP\0", 3));
    const QByteArray flood = readFor(slow, 2000, 3000);
    EXPECT_GE(flood.size(), 2000);
    EXPECT_EQ(flood.left(4), QByteArray("100\0", 4));
    // After the proper reply and its zero byte come digits only, with no second zero byte to end
    // them.
    for (char c : flood.mid(4))
        ASSERT_TRUE(c >= '0' && c <= '9');
}

TEST_F(PosSimWire, SlowIdentityComesLate) {
    startWith("FCU");
    instruct("fault slow-idn 400");
    QTcpSocket table;
    table.connectToHost("127.0.0.1", sim.tablePort());
    ASSERT_TRUE(table.waitForConnected(2000));
    QElapsedTimer clock;
    clock.start();
    table.write(QByteArray("*IDN?\0", 6));
    EXPECT_EQ(readFor(table, 24, 3000), QByteArray("POSSIM,MATURO FCU,0,1.0\0", 24));
    // The bound is 50 ms below the delay asked for, which leaves room for timer inaccuracy. The
    // clock starts before the write, so the whole delay is measured.
    EXPECT_GE(clock.elapsed(), 350);
}

TEST_F(PosSimWire, LogEscapesBytesAndNotesEvents) {
    startWith("FCU");
    QTcpSocket table;
    table.connectToHost("127.0.0.1", sim.tablePort());
    ASSERT_TRUE(table.waitForConnected(2000));
    // Four bytes: P, one backslash, Q and the ending zero. The backslash and the zero are the two
    // kinds of byte the log has to escape.
    table.write(QByteArray("P\\Q\0", 4));
    ASSERT_TRUE(table.waitForBytesWritten(2000));
    ASSERT_TRUE(sim.waitForReceived(1));
    table.disconnectFromHost();
    QDeadlineTimer deadline(2000);
    bool closed = false;
    // The emulator notices the close in its own time, so the log is read again until the note
    // appears or 2 seconds have passed.
    while (!closed && !deadline.hasExpired()) {
        for (const Traffic& t : sim.traffic())
            closed = closed || (t.kind == "note" && t.bytes == "closed");
        QThread::msleep(5);
    }
    EXPECT_TRUE(closed);
    const QList<Traffic> lines = sim.traffic();
    // Guards the four indexed reads below, which would go out of range on a shorter log.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0].channel, "possim");
    EXPECT_EQ(lines[0].bytes, "model MATURO FCU");
    EXPECT_EQ(lines[1].bytes, "connected");
    EXPECT_EQ(lines[1].channel, "tcp:table");
    EXPECT_EQ(lines[2].kind, "received");
    EXPECT_EQ(lines[2].bytes, QByteArray("P\\Q\0", 4));
    EXPECT_EQ(lines[3].bytes, "refused: unknown command");
    QFile raw(sim.logPath());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Checks the file itself, not the unescaped form: the backslash is doubled, the zero byte is
    // written as a backslash and x00, and a real line feed ends the line.
    EXPECT_TRUE(raw.readAll().contains("> tcp:table P\\\\Q\\x00\n"));
}

} // namespace
} // namespace possim::testing
