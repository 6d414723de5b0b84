// A process and its descendants as /proc shows them (Linux only): the engine's
// helper processes are children of the program.
#pragma once

#include <QByteArrayList>
#include <QList>
#include <QStringList>

namespace processtree {

QList<qint64> descendants(qint64 pid);
// Resident memory of `pid` and all its descendants, in bytes.
qint64 residentBytes(qint64 pid);
QStringList commandLine(qint64 pid);
// /proc/PID/maps: the files the process has mapped, libraries and plugins among them.
QByteArray mappedFiles(qint64 pid);
// The lines of those maps that are Mesa's OpenGL drivers or the LLVM they draw with.
QByteArrayList openGLDrivers(qint64 pid);
// /proc/PID/environ, one "NAME=value" per entry.
QByteArrayList environment(qint64 pid);
// The target of /proc/PID/ns/user: processes in a sandbox have their own.
QString userNamespace(qint64 pid);

} // namespace processtree
