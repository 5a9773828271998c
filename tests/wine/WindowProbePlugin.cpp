#include "WindowProbe.h"

#include <QGenericPlugin>

// The plug-in's key is "tarvelprobe"; what follows the colon in
// QT_QPA_GENERIC_PLUGINS=tarvelprobe:<file> is the report file.
class WindowProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WindowProbePlugin.json")

public:
    QObject *create(const QString &key, const QString &reportPath) override
    {
        if (key.compare(QLatin1String("tarvelprobe"), Qt::CaseInsensitive) != 0 || reportPath.isEmpty())
            return nullptr;
        return new WindowProbe(reportPath);
    }
};

#include "WindowProbePlugin.moc"
