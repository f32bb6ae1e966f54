#pragma once
// The configuration file beside a text report, as the report saves and recalls it. The
// window's configuration files answer it; each tells the user of its own failure.

#include <QByteArray>
#include <QString>

#include <optional>

namespace report {

class ReportConfigurations {
public:
  virtual ~ReportConfigurations() = default;
  // The settings of the moment.
  virtual void saveConfiguration(const QString& path) = 0;
  // A configuration read earlier, as read.
  virtual void writeConfiguration(const QString& path, const QByteArray& configuration) = 0;
  // A configuration file's bytes; none when it cannot be read.
  virtual std::optional<QByteArray> readConfiguration(const QString& path) = 0;
  // The settings restored from a configuration read with a report; none: the read failed.
  virtual void loadConfiguration(const std::optional<QByteArray>& configuration) = 0;
};

}  // namespace report
