#pragma once

// What the link's tests compare the commands sent and the replies expected by.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <string>
#include <vector>

namespace rxlink::testing {

/// The commands as texts, so that a failure shows them.
inline std::vector<std::string> Texts(const QList<QByteArray>& commands) {
    std::vector<std::string> texts;
    for (const QByteArray& c : commands)
        texts.push_back(c.toStdString());
    return texts;
}

/// The tokens of the attenuator's acknowledgement.
inline const std::array<QString, 2> kTokensAtt = {"ATT", "OK"};

} // namespace rxlink::testing
