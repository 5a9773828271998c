#pragma once

class QWidget;

namespace tarvel {

struct DecompteClient;

// Asked before "Imprimer" and "Enregistrer en PDF": for whom the décompte
// is, in a dialog of its own (objectName "Client") that opens on the
// client's name and file reference given last (the caller keeps them until
// the program quits). Both are optional. True, with `client` set to what the
// user typed, when the user pressed "OK"; false, `client` as it was, when
// the user cancelled.
bool askForClient(QWidget *parent, DecompteClient &client);

} // namespace tarvel
