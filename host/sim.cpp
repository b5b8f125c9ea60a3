// Placeholder facade: the host is being written; every operation refuses.
#include "sim.h"

namespace host {

class World {};

namespace {
[[noreturn]] void notYet() { throw Error("the host is not built yet"); }
}  // namespace

long date2IntCalls() { return 0; }

Sim::Sim(std::filesystem::path, std::filesystem::path) : world_(std::make_unique<World>()) {}
Sim::~Sim() = default;
void Sim::loadScenario(const std::filesystem::path&) { notYet(); }
void Sim::loadScenarioText(std::string_view, const std::string&) { notYet(); }
void Sim::save(const std::filesystem::path&) { notYet(); }
std::string Sim::saveText() { notYet(); }
void Sim::setDt(double) { notYet(); }
void Sim::setWarp(double) { notYet(); }
double Sim::dt() const { return 0.02; }
double Sim::warp() const { return 1; }
double Sim::simt() const { return 0; }
double Sim::mjd() const { return 51544.5; }
long Sim::frame() const { return 0; }
void Sim::runFrames(long) { notYet(); }
void Sim::runSeconds(double) { notYet(); }
long Sim::framesFor(double) const { return 1; }
void Sim::key(int, const std::vector<int>&) { notYet(); }
void Sim::hold(const std::vector<int>&, double) { notYet(); }
void Sim::holdFrames(const std::vector<int>&, long) { notYet(); }
bool Sim::inputBoxOpen() const { return false; }
void Sim::type(const std::string&) { notYet(); }
void Sim::cancel() { notYet(); }
void Sim::setGrapplePoints(bool) { notYet(); }
void Sim::setCamera(CameraMode) { notYet(); }
void Sim::setApertureDeg(double) { notYet(); }
void Sim::setHudSize(int, int) { notYet(); }
nlohmann::json Sim::hud() { notYet(); }
std::string Sim::create(const std::string&, const std::string&) { notYet(); }
void Sim::deleteVessel(const std::string&) { notYet(); }
void Sim::focus(const std::string&) { notYet(); }
void Sim::place(const std::string&, const VECTOR3&, const std::string&) { notYet(); }
void Sim::align(const std::string&, bool, int, const std::string&, const VECTOR3&) { notYet(); }
void Sim::orient(const std::string&, const VECTOR3&) { notYet(); }
void Sim::velocity(const std::string&, const VECTOR3&) { notYet(); }
void Sim::spin(const std::string&, const VECTOR3&) { notYet(); }
void Sim::attach(const std::string&, int, const std::string&, int) { notYet(); }
void Sim::detach(const std::string&) { notYet(); }
void Sim::plugin(const std::string&, const std::vector<std::string>&) { notYet(); }
std::vector<std::string> Sim::exportLookups(const std::string&) const { return {}; }
nlohmann::json Sim::dump() { notYet(); }
std::vector<std::string> Sim::logLines() const { return {}; }
size_t Sim::vesselCount() const { return 0; }
std::vector<std::string> Sim::vesselNames() const { return {}; }
OBJHANDLE Sim::handle(const std::string&) const { return nullptr; }
VESSEL* Sim::vessel(const std::string&) const { return nullptr; }
HostVessel* Sim::record(const std::string&) const { return nullptr; }
World& Sim::world() { return *world_; }

}  // namespace host
