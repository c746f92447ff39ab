// Compiled with the game's include settings, this must build: the platform's own headers are the way in.
#include "platform/audio/AudioSource.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/minimap/MinimapController.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/services/AdMediation.h"
#include "platform/store/PreferencesStore.h"
#include "platform/touch/TouchButton.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

int boundaryProbe() { return 0; }
