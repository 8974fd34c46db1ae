#include "engine/app_entry.h"

#include <QLabel>

// The application's entry routine, run by the engine.
extern "C" Q_DECL_EXPORT void zeloprax_app_main(engine::AppHost* host) {
  auto* label = new QLabel("zeloPRAX");
  label->setAlignment(Qt::AlignCenter);
  host->setRootWidget(label);
}
