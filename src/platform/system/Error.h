#pragma once

#include <QString>
#include <stdexcept>

namespace Platform {

// An error that a screen or a platform facility raises and that nobody catches
// on its way: the application's general error report shows its message.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};

} // namespace Platform
