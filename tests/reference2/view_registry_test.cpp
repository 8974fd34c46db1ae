// The side menu's ids of this part open its screens, not placeholders.
#include "fixture.h"

#include "configuraciones/moneda_list_view.h"
#include "configuraciones/otras_configuraciones_view.h"
#include "configuraciones/user_list_view.h"
#include "inmuebles/property_catalogue_list_view.h"
#include "operaciones/concept_list_view.h"
#include "view_registry.h"

namespace {

// Opens seven menu ids through createView and checks the concrete class of the widget that comes
// back. A null or a widget of another class makes dynamic_cast yield null and fails the check. The
// three catalogue ids share one class, so they are told apart by the kind and viewId of their
// catalogue.
class ViewRegistry : public ref2test::Fixture {};

TEST_F(ViewRegistry, OpensTheReferenceScreensOfEachId) {
  const auto open = [](const char* id) { return std::unique_ptr<QWidget>(createView(id)); };
  EXPECT_TRUE(dynamic_cast<ConceptListView*>(open("conceptos").get()));
  EXPECT_TRUE(dynamic_cast<MonedaListView*>(open("monedas").get()));
  EXPECT_TRUE(dynamic_cast<UserListView*>(open("usuarios").get()));
  EXPECT_TRUE(dynamic_cast<OtrasConfiguracionesView*>(open("otras_configs").get()));
  for (auto [id, kind] : {std::pair{"tipos", PropertyCatalogue::Kind::Types},
                          std::pair{"estados", PropertyCatalogue::Kind::Statuses},
                          std::pair{"caracteristicas", PropertyCatalogue::Kind::Features}}) {
    // The owner stays in a variable because list points into the widget it holds and is read on
    // the lines below.
    auto view = open(id);
    auto* list = dynamic_cast<PropertyCatalogueListView*>(view.get());
    ASSERT_TRUE(list) << id;
    EXPECT_EQ(list->catalogue().kind, kind);
    EXPECT_EQ(list->catalogue().viewId, id);
  }
  settle();
}

}  // namespace
