#pragma once

// The replay of a recorded receiver stream under "/LOADINPUT": the window `Form1` whose timer
// feeds the recording back record by record, as a TQ receiver would send it.

#include <QByteArray>
#include <QWidget>
#include <cstdint>
#include <optional>

class QTimer;

namespace rxlink {

/// The simulated stream runs (set by the Analyzer loop, cleared by the mode-tab change).
inline int16_t ReplayFlussoAttivo = 0;
/// 1-based position in the recording of the next stream record's first byte.
inline int32_t PosizioneReplay = 1;

/// The head of a recording: the bytes before the first frame marker 0xFE 0x3F plus the 0xFE,
/// and the 1-based position of the marker's 0x3F. No value without a marker.
struct TestaReplay {
    QByteArray record;
    int32_t posizioneSeguente = 0;
};
std::optional<TestaReplay> CercaTestaReplay(const QByteArray& inizio);

/// Length of one stream record for a sweep of so many points: 2 bytes a point plus 10.
int32_t DimRecordStream(int32_t punti);

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    /// One tick of `TimerSimTQ`.
    void TimerSimTQTimer();

    /// Length of a stream record minus one.
    int32_t DimRecordReplay = 0;

private:
    void showParameters(const QByteArray& testa);

    QTimer* timerSimTQ_ = nullptr;
};

/// Loads and shows the replay window unless it is already loaded: the transport calls it when
/// it opens the recording.
void MostraFinestraReplayRx();

} // namespace rxlink
