#include "browser/engine/noticepage.h"

namespace noticepage {

namespace {
// The colours of the built-in pages (fernwick.css): the ring's apron and its ropes
// over the canvas, and their dark counterparts, chosen for reading on dark rather
// than turned round.
constexpr char kStyle[] = R"(
:root { color-scheme: light dark; --canvas: #f5f2ea; --paper: #ffffff; --ink: #1d1f24;
  --line: #ddd6c6; --rope: #c8102e; }
@media (prefers-color-scheme: dark) {
  :root { --canvas: #14161a; --paper: #1d2026; --ink: #e9e6df; --line: #343842; }
}
html, body { margin: 0; background: var(--canvas); color: var(--ink);
  font: 16px/1.55 "Segoe UI", "Helvetica Neue", "Nimbus Sans", "DejaVu Sans", Arial, sans-serif; }
.ropes { height: 18px; background:
  linear-gradient(var(--rope), var(--rope)) 0 2px / 100% 3px no-repeat,
  linear-gradient(var(--rope), var(--rope)) 0 8px / 100% 3px no-repeat,
  linear-gradient(var(--rope), var(--rope)) 0 14px / 100% 3px no-repeat, #0c0d10; }
main { max-width: 40em; margin: 32px auto; padding: 18px 24px; background: var(--paper);
  border: 1px solid var(--line); border-top: 4px solid var(--rope); border-radius: 6px; }
h2 { margin: 0 0 0.5em; font-size: 22px; line-height: 1.2; }
)";
} // namespace

QString page(const QString &title, const QString &heading, const QString &text)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title><style>%2</style>"
                          "</head><body><div class=\"ropes\"></div><main><h2>%3</h2><p>%4</p></main></body></html>")
        .arg(title, QLatin1String(kStyle), heading, text);
}

} // namespace noticepage
