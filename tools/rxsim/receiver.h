#pragma once

#include "tools/rxsim/analyzer_settings.h"
#include "tools/rxsim/analyzer_stream.h"
#include "tools/rxsim/manual_reading.h"
#include "tools/rxsim/protocol_tables.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>

#include <optional>

namespace rxsim {

/// What kind of command a body is, by its first character.
enum class CommandKind { Query, Setting, Action, Stop, Unknown };

CommandKind commandKind(QByteArrayView body);

/// The receiver's answers: one model's tables plus the state its settings change. The
/// Manual readings look at `spectrum`, which must outlive the receiver.
class Receiver {
public:
    Receiver(const ModelEntry& model, const Spectrum& spectrum);

    const ModelEntry& model() const { return *model_; }

    /// Becomes another model, with that model's starting state; reply overrides stay.
    void setModel(const ModelEntry& model);

    /// The reply to one command body (the text between "#" and "*"), without its final CR LF;
    /// nothing for the commands a receiver answers with silence (the "&" stop commands).
    std::optional<QByteArray> answer(QByteArrayView body);

    /// A fixed reply for a body ("?CAL", "SLNK2") or for every body of a code ("SAFD").
    void setOverride(const QByteArray& key, const QByteArray& reply);
    void clearOverride(const QByteArray& key);
    bool hasOverride(QByteArrayView body) const { return findOverride(body) != nullptr; }

    /// What the next sweep ("#SAGO*") or frame is made of, from the current settings.
    SweepPlan analyzerPlan() const;
    /// The newer receivers' reply to "#SANR*": the acknowledgement and the parameter line,
    /// each ending CR LF, or the fixed reply for "SANR" with CR LF.
    QByteArray analyzerStartReply() const;

    /// The attenuation that headers and frames report in place of the applied one (a test's
    /// choice, any value); nothing: the applied one.
    void setReportedAttenuation(std::optional<int> attenuationDb) {
        reportedAttenuationDb_ = attenuationDb;
    }
    void setBatteryCentis(int centis) { batteryCentis_ = centis; }
    /// The user-port input that "#?UPP*" reports, as a "#SUPP" setting would leave it.
    void setUserPort(long long value) { userPort_ = value; }
    long long userPort() const { return userPort_; }

    /// The frequencies "#SSFW" stored, in entry order, Hz.
    QList<double> frequencyTableHz() const { return frequencyTableHz_.values(); }

    /// The frequency "#SMAF" tuned and the IF filter "#SRBW" chose, for the Manual readings.
    ManualTuning manualTuning() const;
    const ManualReplyShape& manualReplyShape() const { return manualShape_; }
    void setManualReplyShape(const ManualReplyShape& shape) { manualShape_ = shape; }
    /// The wobble starts its cycle again at the next detector query.
    void restartManualWobble() { manualReadings_ = 0; }

private:
    QByteArray queryReply(QByteArrayView code);
    QByteArray settingReply(QByteArrayView code, QByteArrayView value);
    QByteArray linkRecord(int link) const;
    QByteArray inputReply(const char* key, const char* conductedWord) const;
    QByteArray bandwidthList() const;
    const QByteArray* findOverride(QByteArrayView body) const;
    QByteArray analyzerBlockReply(QByteArrayView value);
    int appliedAttenuationDb() const;
    void resetState();

    const ModelEntry* model_;
    const Spectrum* spectrum_;
    QMap<QByteArray, QByteArray> overrides_;

    int bandwidthCode_ = kInitialBandwidthCode;
    bool bandwidthAuto_ = true;
    QByteArray preselector_ = "OFF";
    QByteArray holdTimeMs_ = kInitialHoldTimeMs;
    long long userPort_ = 0;
    long long attenuationDb_ = -1;
    bool radiated_ = false;
    int currentLink_ = 1;

    std::optional<std::pair<double, double>> analyzerRangeHz_; ///< nothing: the input's default
    NewerAnalyzerBlock newerBlock_;
    std::optional<int> reportedAttenuationDb_;
    int batteryCentis_ = kInitialBatteryCentis;
    double manualFrequencyHz_ = kInitialManualFrequencyHz;
    QMap<long long, double> frequencyTableHz_; ///< by entry index
    ManualReplyShape manualShape_;
    long long manualReadings_ = 0; ///< detector queries since the wobble was set
};

} // namespace rxsim
