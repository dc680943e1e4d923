// The incident form of the shipped "Scene Report" formset and the code lists its combos offer.
// A letter page "Incident" of the form group "Incident":
//   row "Details" (1): the title "Scene Report", texts IncidentNumber (required), Date (with the
//   date button DatePick),
//     Officer (required), Badge, Location, combo Weather (code list "Weather", limited to the
//     list), check box Injuries, the read-only text CaseTitle computed from the number and the
//     location, and the headings of the vehicles below
//   row "Vehicles" (2) holding the repeating row "Vehicle" (2.0): text Plate, combo Body (code
//     list "Bodies"), check box Towed, row buttons AddVehicle and DropVehicle
//   row "Closing" (3): multi-line text Narrative
// Each field has its label beside it on the layer "Form Lines", in the field's row. The names
// above are the items' own; on the page they are qualified by their rows ("Details:Officer",
// "Vehicles:Vehicle[0]:Plate").
#pragma once

#include <memory>

class kDrawing;

namespace app {

// The form page; needs the form item classes registered (InstallFormItems).
[[nodiscard]] std::unique_ptr<kDrawing> MakeSceneReportIncidentForm();

// The code lists in the form of the tables file beside the formset: "[name]" lines, then one
// "code<TAB>text" line per entry.
inline constexpr char kSceneReportTables[] =
    "[Weather]\n"
    "CLR\tClear\n"
    "CLD\tCloudy\n"
    "RAN\tRain\n"
    "SNW\tSnow\n"
    "FOG\tFog\n"
    "[Bodies]\n"
    "SED\tSedan\n"
    "SUV\tSport utility\n"
    "TRK\tTruck\n"
    "VAN\tVan\n"
    "MC\tMotorcycle\n";

}  // namespace app
