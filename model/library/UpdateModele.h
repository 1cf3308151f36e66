#pragma once
// Aligns the page sheet of a fully loaded model with the plan: the three leading page
// sections, then one body section per plan section of the model's family in the plan's
// order (missing ones created empty and hidden, unlisted ones dropped), then the three
// trailing page sections; the section map and the global objects follow the sections.
// The model library runs it on every full load.
class CZTPlan;
class Modele;

// False, with the model unchanged, when it has no page sheet, fewer than six sections or an
// empty section slot: the library's load then fails. A label model is left as it is.
bool UpdateModele(Modele* model, const CZTPlan& plan);
