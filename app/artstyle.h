// The platform's look, with the few pictures it would load from files drawn from
// our own art instead.
#pragma once

#include <QProxyStyle>

class ArtStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap picture, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
