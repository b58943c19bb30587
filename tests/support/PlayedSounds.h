#pragma once
// The sounds a test's windows play, caught instead of played. The success sound's file is made
// beside the program while the test runs when the installation does not ship one (a window plays
// only a file that exists); the player and the file are put back as they were afterwards.

#include "ui/NvActivitiesForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <functional>

namespace testsupport {

class TPlayedSounds {
public:
    TPlayedSounds()
        : Wav(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(SuccessSoundFile))),
          FShipped(QFileInfo::exists(Wav)), FPlayer(ActivityFormServices().PlaySoundFile)
    {
        if (!FShipped) {
            QFile f(Wav);
            FReady = f.open(QIODevice::WriteOnly);
        }
        ActivityFormServices().PlaySoundFile = [this](const QString& file) { Played << file; };
    }
    ~TPlayedSounds()
    {
        ActivityFormServices().PlaySoundFile = FPlayer;
        if (!FShipped)
            QFile::remove(Wav);
    }
    TPlayedSounds(const TPlayedSounds&) = delete;
    TPlayedSounds& operator=(const TPlayedSounds&) = delete;

    // The success sound's file could be found or made.
    bool Ready() const { return FReady; }

    const QString Wav;       // the success sound's file
    QStringList Played;      // the files played, in order

private:
    const bool FShipped;
    const std::function<void(const QString&)> FPlayer;
    bool FReady = true;
};

} // namespace testsupport
