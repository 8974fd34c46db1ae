// A library in the application's place that lacks the entry routine.
extern "C" int zeloprax_something_else() { return 0; }
