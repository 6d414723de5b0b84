// A server of one download that never ends: it sends the head and the first 256 KiB
// of replay.mp4 (100 MB announced) and holds the rest back, so the download stays
// running until it is cancelled.
#pragma once

#include <QString>
#include <QTcpServer>

class StalledDownload : public QTcpServer
{
public:
    StalledDownload();
    QString url() const; // empty if it could not listen
};
