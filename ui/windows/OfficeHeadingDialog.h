#pragma once

class QWidget;

namespace tarvel {

class SettingsStore;

// "En-tête de l'étude...": the office's heading in a dialog of its own
// (objectName "EnteteEtude"): the office's name, four address lines, the
// telephone, the e-mail and an identifier line, each optional, filled from
// the store. "OK" stores the lines the user changed (StoredHeading.h) and
// closes; a failed write is reported and the dialog stays open. A heading
// that cannot be read is reported and no dialog opens.
void editOfficeHeading(QWidget *parent, SettingsStore &store);

} // namespace tarvel
