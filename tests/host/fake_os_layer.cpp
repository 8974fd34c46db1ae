/*
 * Plays the operating system's windowing for tests: windows are records in a map, and a message is
 * a direct call to the window's procedure, with no queue between. Windows made from a registered
 * class have a procedure; Qt widgets given a handle have none, and both kinds share one map and
 * one handle counter. A class must be registered before a window of it can be created. A posted
 * quit ends the running loop, or makes the next run return at once.
 */
#include "fake_os_layer.h"

#include <QEventLoop>
#include <QTimer>

namespace hosttest {

const FakeOsLayer::Window* FakeOsLayer::window(WindowHandle handle) const {
  const auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

FakeOsLayer::Window* FakeOsLayer::find(WindowHandle handle) {
  const auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowHandle FakeOsLayer::topLevel() const {
  for (const auto& [handle, w] : windows_)
    if (w.procedure) return handle;
  return 0;
}

int FakeOsLayer::liveWindows() const {
  int n = 0;
  for (const auto& [handle, w] : windows_) n += w.procedure ? 1 : 0;
  return n;
}

LResult FakeOsLayer::send(WindowHandle window, unsigned message, WParam first, LParam second) {
  const Window* w = this->window(window);
  // Unknown handles and plain widget handles answer 0, the same as an unhandled message.
  if (!w || !w->procedure) return 0;
  return w->procedure(*this, window, message, first, second);
}

bool FakeOsLayer::registerClass(const WindowClass& windowClass) {
  if (procedures_.contains(windowClass.name)) return false;
  procedures_.insert(windowClass.name, windowClass.procedure);
  classes << windowClass.name;
  return true;
}

void FakeOsLayer::unregisterClass(const QString& name) {
  procedures_.remove(name);
  classes.removeAll(name);
}

WindowHandle FakeOsLayer::createWindow(const QString& className, const QString& title, Style, const Rect& rect,
                                       void* createParam) {
  const WindowProcedure procedure = procedures_.value(className);
  if (failCreate || !procedure) return 0;
  const WindowHandle handle = next_++;
  Window w;
  w.className = className;
  w.title = title;
  w.rect = rect;
  w.procedure = procedure;
  // Stored before the first message, so that the procedure can already attach user data to its
  // handle while handling kNcCreate.
  windows_.emplace(handle, w);
  const CreateStruct create{createParam};
  send(handle, kNcCreate, 0, reinterpret_cast<LParam>(&create));
  return handle;
}

bool FakeOsLayer::destroyWindow(WindowHandle window) {
  if (!find(window)) return false;
  // Sent while the record still exists, so the procedure can still reach its user data.
  send(window, kDestroy);
  windows_.erase(window);
  // Its children go with it.
  for (auto it = windows_.begin(); it != windows_.end();)
    it = it->second.parent == window ? windows_.erase(it) : std::next(it);
  return true;
}

LResult FakeOsLayer::defaultProcedure(WindowHandle window, unsigned message, WParam, LParam) {
  // A procedure that passes kClose on gets kDestroy nested inside it, before the close returns.
  if (message == kClose) destroyWindow(window);
  return 0;
}

void FakeOsLayer::setUserData(WindowHandle window, void* data) {
  if (Window* w = find(window)) w->userData = data;
}

void* FakeOsLayer::userData(WindowHandle window) const {
  const Window* w = this->window(window);
  return w ? w->userData : nullptr;
}

// A widget keeps the handle it was first given; later calls find it again instead of adding a
// record.
WindowHandle FakeOsLayer::handleForWidget(QWidget* widget) {
  for (const auto& [handle, w] : windows_)
    if (!w.procedure && w.widget == widget) return handle;
  const WindowHandle handle = next_++;
  Window w;
  w.widget = widget;
  windows_.emplace(handle, w);
  return handle;
}

void FakeOsLayer::setParent(WindowHandle child, WindowHandle parent) {
  if (Window* w = find(child)) w->parent = parent;
}

void FakeOsLayer::moveWindow(WindowHandle window, const Rect& rect, bool) {
  if (Window* w = find(window)) {
    w->rect = rect;
    // Resizes the actual widget as well, so a view hosted as content follows its record.
    // setWindowPos() changes the record alone.
    if (w->widget) w->widget->setGeometry(rect.left, rect.top, rect.width(), rect.height());
  }
}

void FakeOsLayer::setWindowPos(WindowHandle window, const Rect& rect, unsigned flags) {
  if (Window* w = find(window)) {
    w->rect = rect;
    w->lastPosFlags = flags;
  }
}

bool FakeOsLayer::showNormal(WindowHandle window) {
  Window* w = find(window);
  if (!w) return false;
  const bool was = w->visible;
  w->visible = true;
  if (onShow) onShow(window);
  return was;
}

Rect FakeOsLayer::clientRect(WindowHandle window) const {
  const Window* w = this->window(window);
  // No border or title bar is taken off: a 1280 by 720 window placed at 10, 10 gives 0, 0, 1280,
  // 720.
  return w ? Rect{0, 0, w->rect.width(), w->rect.height()} : Rect{};
}

int FakeOsLayer::runMessageLoop() {
  // Covers a quit posted before the loop began, which would otherwise leave it waiting for an exit
  // that has already happened.
  if (quitCode) return *quitCode;
  QEventLoop loop;
  inLoop_ = true;
  exitLoop_ = [&loop](int code) { loop.exit(code); };
  // The zero timer fires once the loop is running, so a quit posted from the callback ends it;
  // QEventLoop ignores an exit made before exec().
  if (onLoopStart) QTimer::singleShot(0, &loop, onLoopStart);
  const int code = loop.exec();
  inLoop_ = false;
  // The function holds a reference to the local loop, so it must not outlive this call.
  exitLoop_ = nullptr;
  return code;
}

void FakeOsLayer::postQuit(int exitCode) {
  log << QStringLiteral("quit %1").arg(exitCode);
  quitCode = exitCode;
  // Runs before the loop is told to exit, so a test sees the state as it was when the quit was
  // posted.
  if (onQuit) onQuit(exitCode);
  if (inLoop_ && exitLoop_) exitLoop_(exitCode);
}

bool FakeOsLayer::setDarkTitleBar(WindowHandle window, bool dark) {
  Window* w = find(window);
  if (!w) return false;
  w->dark = dark;
  ++w->titleBarSets;
  return true;
}

// The console calls touch no console: each logs its step, so a test can check the order, and those
// with a result return a preset flag.
bool FakeOsLayer::attachParentConsole() {
  log << "attach";
  return parentConsole;
}

bool FakeOsLayer::allocateConsole() {
  log << "allocate";
  return canAllocateConsole;
}

bool FakeOsLayer::reopenOnConsole(int descriptor) {
  log << QStringLiteral("reopen %1").arg(descriptor);
  return canReopen;
}

void FakeOsLayer::duplicateDescriptor(int from, int to) { log << QStringLiteral("dup %1 %2").arg(from).arg(to); }

}  // namespace hosttest
