// The reason of a failed file operation, as Qt gives it, in French: the
// texts Qt writes in English whatever the language, the C library's texts in
// the user's language, and what is left as it is.

#include "SystemErrorText.h"

#include <QTest>

#include <cerrno>
#include <cstring>

class SystemErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void frenchReason_data();
    void frenchReason();
};

void SystemErrorTextTest::frenchReason_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("french");
    const auto system = [](int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); };
    // Qt's own English texts, whatever the user's language.
    QTest::newRow("disk full, as Qt writes it") << "No space left on device"
                                                << "Aucun espace disponible sur le périphérique";
    QTest::newRow("no permission, as Qt writes it") << "Permission denied" << "Permission non accordée";
    QTest::newRow("no such folder, as Qt writes it") << "No such file or directory"
                                                     << "Aucun fichier ou dossier de ce type";
    // The C library's texts, in the language of the test's locale.
    QTest::newRow("read-only file system") << system(EROFS)
                                           << "Système de fichiers accessible en lecture seulement";
    QTest::newRow("file too large") << system(EFBIG) << "Fichier trop gros";
    QTest::newRow("not a folder") << system(ENOTDIR) << "N'est pas un dossier";
    QTest::newRow("input/output error") << system(EIO) << "Erreur d'entrée/sortie";
    // What is not a system's reason stays as it is.
    QTest::newRow("Qt's own message") << "Existing file /tmp/a.pdf is not writable"
                                      << "Existing file /tmp/a.pdf is not writable";
    QTest::newRow("already French") << "Aucun espace disponible sur le périphérique"
                                    << "Aucun espace disponible sur le périphérique";
    QTest::newRow("nothing") << QString() << QString();
}

void SystemErrorTextTest::frenchReason()
{
    QFETCH(QString, reason);
    QFETCH(QString, french);
    QCOMPARE(tarvel::frenchReason(reason), french);
}

QTEST_MAIN(SystemErrorTextTest)
#include "SystemErrorTextTest.moc"
