// The program that the kill test starts and kills while it saves click files: it writes two
// dumps of different lengths over the same file, one after the other, until it is killed, and
// says "saving" on stdout once the first is on disk.

#include "click/click_file.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray dumps[] = {QByteArray(20161, 'a'), QByteArray(12601, 'b')};
    for (long n = 0;; ++n) {
        click::StrClickFile = dumps[n % 2];
        click::SalvaStrClick(path);
        if (n == 0) {
            std::fputs("saving\n", stdout);
            std::fflush(stdout);
        }
    }
}
