/*
 * Fixes the order in which objects wake, start, run and die, and how scenes and templates load and
 * unload. Recorder components append a line to one shared event list as each callback runs, and
 * the tests compare positions in that list. TestApp stands in for the program's loop: Start,
 * Update and deferred destruction are checked by running frames through it. The list outlives each
 * test, so a test that reads it clears it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {
std::vector<std::string> gEvents;

class Recorder : public Behaviour {
 public:
  void Awake() override { gEvents.push_back("Awake " + gameObject()->name); }
  void OnEnable() override { gEvents.push_back("OnEnable " + gameObject()->name); }
  void Start() override { gEvents.push_back("Start " + gameObject()->name); }
  // Logs the first call only, which keeps the list short, while the counter still shows how many
  // frames ran.
  void Update() override {
    if (updates++ == 0) gEvents.push_back("Update " + gameObject()->name);
  }
  void OnDisable() override { gEvents.push_back("OnDisable " + gameObject()->name); }
  void OnDestroy() override { gEvents.push_back("OnDestroy " + gameObject()->name); }
  void OnApplicationPause(bool p) override {
    gEvents.push_back(std::string(p ? "Pause " : "Resume ") + gameObject()->name);
  }
  int updates = 0;
};

// Gives the first position of an event, or SIZE_MAX when it never happened. An absent event thus
// sorts after all others, so a less-than check alone does not prove that the later event took
// place.
size_t IndexOf(const std::string& e) {
  for (size_t i = 0; i < gEvents.size(); ++i)
    if (gEvents[i] == e) return i;
  return SIZE_MAX;
}

// B hangs under A and C stands alone, so the ordering is tested across parents, children and
// separate roots.
void BuildThree(Scene&) {
  auto* a = CreateObject("A");
  a->AddComponent<Recorder>();
  auto* b = CreateObject("B", &a->transform());
  b->AddComponent<Recorder>();
  CreateObject("C")->AddComponent<Recorder>();
}
}  // namespace

TEST(Lifecycle, SceneBuildAwakesAllBeforeAnyEnableAndStartsBeforeFirstUpdate) {
  vtest::TestApp app;
  gEvents.clear();
  SceneManager::RegisterScene("Three", BuildThree);
  ASSERT_TRUE(app.LoadScene("Three"));
  size_t lastAwake = 0, firstEnable = SIZE_MAX;
  for (size_t i = 0; i < gEvents.size(); ++i) {
    // rfind with position 0 can only match at the start, which makes it a prefix test.
    if (gEvents[i].rfind("Awake", 0) == 0) lastAwake = i;
    if (gEvents[i].rfind("OnEnable", 0) == 0) firstEnable = std::min(firstEnable, i);
  }
  EXPECT_EQ(std::count_if(gEvents.begin(), gEvents.end(), [](auto& e) { return e.rfind("Awake", 0) == 0; }),
            3);
  // If the last Awake comes before the first OnEnable, no object was enabled while another was
  // still asleep.
  EXPECT_LT(lastAwake, firstEnable);
  app.RunFrames(3);
  for (const char* n : {"A", "B", "C"}) {
    std::string name(n);
    EXPECT_LT(IndexOf("Start " + name), IndexOf("Update " + name));
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "Start " + name), 1);
  }
}

TEST(Lifecycle, DestroyReadsNullAtOnceAndCallsBackAtTheFlush) {
  vtest::TestApp app;
  gEvents.clear();
  auto* go = CreateObject("D");
  auto* r = go->AddComponent<Recorder>();
  // Both references are taken while the object lives; they must turn null during the Destroy call,
  // although the callbacks run later.
  Ref<GameObject> ref(go);
  Ref<Recorder> cref(r);
  app.RunFrames(1);
  Destroy(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(IndexOf("OnDestroy D"), SIZE_MAX);  // not before the end of the frame
  app.RunFrames(1);
  EXPECT_LT(IndexOf("OnDisable D"), IndexOf("OnDestroy D"));
  // Needed beside the order check, which would also hold if OnDestroy had never been logged.
  EXPECT_NE(IndexOf("OnDestroy D"), SIZE_MAX);
}

TEST(Lifecycle, DelayedAndImmediateDestroy) {
  vtest::TestApp app;
  gEvents.clear();
  auto* late = CreateObject("Late");
  late->AddComponent<Recorder>();
  Ref<GameObject> lateRef(late);
  // Still alive after 0.4 s, gone after 0.6 s in all.
  Destroy(late, 0.5f);
  app.RunFor(0.4f);
  EXPECT_TRUE(lateRef);
  app.RunFor(0.2f);
  EXPECT_FALSE(lateRef);
  EXPECT_NE(IndexOf("OnDestroy Late"), SIZE_MAX);

  auto* now = CreateObject("Now");
  now->AddComponent<Recorder>();
  // No frame runs between this call and the check, so OnDestroy has to run inside it.
  DestroyImmediate(now);
  EXPECT_NE(IndexOf("OnDestroy Now"), SIZE_MAX);
}

TEST(Lifecycle, ActivationAndEnabledFlags) {
  vtest::TestApp app;
  gEvents.clear();
  auto* parent = CreateObject("P");
  auto* child = CreateObject("Q", &parent->transform());
  // Switched off before the component is added, which is what holds its Awake back.
  child->SetActive(false);
  auto* r = child->AddComponent<Recorder>();
  EXPECT_EQ(IndexOf("Awake Q"), SIZE_MAX);  // inactive objects wake when first activated
  child->SetActive(true);
  EXPECT_LT(IndexOf("Awake Q"), IndexOf("OnEnable Q"));
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The parent's state hides the child without changing the child's own flag, so it comes back
  // when the parent does.
  EXPECT_TRUE(child->activeSelf());
  // The recorder was added after the child's own SetActive(false), so this event can only stem
  // from the parent.
  EXPECT_NE(IndexOf("OnDisable Q"), SIZE_MAX);
  parent->SetActive(true);
  // No frame has run yet, so disabling now must leave the update count at zero; one frame after
  // enabling it is exactly one.
  r->SetEnabled(false);
  app.RunFrames(2);
  EXPECT_EQ(r->updates, 0);
  r->SetEnabled(true);
  app.RunFrames(1);
  EXPECT_EQ(r->updates, 1);
}

TEST(Lifecycle, ApplicationEventsReachActiveBehavioursOnly) {
  vtest::TestApp app;
  gEvents.clear();
  CreateObject("On")->AddComponent<Recorder>();
  auto* off = CreateObject("Off");
  off->AddComponent<Recorder>();
  // Switched off after it has woken, so the test shows that having been active once is not enough
  // to receive the pause.
  off->SetActive(false);
  app.engine().SendApplicationPause(true);
  EXPECT_NE(IndexOf("Pause On"), SIZE_MAX);
  EXPECT_EQ(IndexOf("Pause Off"), SIZE_MAX);
}

TEST(Scenes, SingleAndAdditiveLoadsWithASurvivor) {
  vtest::TestApp app;
  std::vector<std::pair<std::string, LoadSceneMode>> loaded;
  SceneManager::AddSceneLoadedListener([&](Scene& s, LoadSceneMode m) { loaded.emplace_back(s.name, m); });
  SceneManager::RegisterScene("First", [](Scene&) {
    auto* keeper = CreateObject("Keeper");
    // Moves the object to the persistent scene, where it is looked up below and where it outlives
    // the single load that clears the rest of First.
    DontDestroyOnLoad(keeper);
    CreateObject("FirstThing");
  });
  SceneManager::RegisterScene("Second", [](Scene&) { CreateObject("SecondThing"); });
  SceneManager::RegisterScene("Overlay", [](Scene&) { CreateObject("OverlayThing"); });

  ASSERT_TRUE(app.LoadScene("First"));
  Ref<GameObject> keeper(SceneManager::PersistentScene().Find("Keeper"));
  Ref<GameObject> first(SceneManager::GetActiveScene()->Find("FirstThing"));
  ASSERT_TRUE(keeper);
  ASSERT_TRUE(first);

  ASSERT_TRUE(app.LoadScene("Second"));
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(first);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Second");

  // An additive load joins the list but does not take over as the active scene.
  ASSERT_TRUE(app.LoadScene("Overlay", LoadSceneMode::Additive));
  EXPECT_EQ(SceneManager::LoadedSceneNames(), (std::vector<std::string>{"Second", "Overlay"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Second");

  auto op = SceneManager::UnloadSceneAsync("Overlay");
  // Unloading finishes over later frames, so the names are checked only once the operation reports
  // done.
  app.RunUntil([&] { return op->isDone(); });
  EXPECT_EQ(SceneManager::LoadedSceneNames(), (std::vector<std::string>{"Second"}));
  EXPECT_TRUE(keeper);
  // Three loads were reported; the unload adds no entry.
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded[2], std::make_pair(std::string("Overlay"), LoadSceneMode::Additive));
}

TEST(Scenes, UnknownSceneAndTemplateFailWithALogLine) {
  vtest::TestApp app;
  EXPECT_FALSE(app.LoadScene("Nowhere"));
  EXPECT_TRUE(app.HasLog("Nowhere"));
  EXPECT_EQ(Instantiate("NoSuchTemplate"), nullptr);
}

TEST(Templates, InstantiateAwakesTheWholeTemplateBeforeEnabling) {
  vtest::TestApp app;
  gEvents.clear();
  Templates::Register("Pair", [](Transform* parent) {
    auto* root = CreateObject("T1", parent);
    root->AddComponent<Recorder>();
    CreateObject("T2", &root->transform())->AddComponent<Recorder>();
    return root;
  });
  auto* holder = CreateObject("Holder");
  GameObject* go = Instantiate("Pair", &holder->transform());
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform().parent(), &holder->transform());
  // T1 gets its component first, yet must not be enabled until its child T2 has woken: the
  // template wakes as a whole.
  EXPECT_LT(IndexOf("Awake T2"), IndexOf("OnEnable T1"));
}

namespace {
// Creates an object in the middle of a teardown, when its own scene is already going away.
struct Spawner : Behaviour {
  void OnDestroy() override { CreateObject("MadeWhileGoing")->AddComponent<Recorder>(); }
};
}  // namespace

TEST(Scenes, ObjectsMadeWhileASceneUnloadsAreDestroyedWithIt) {
  vtest::TestApp app;
  gEvents.clear();
  SceneManager::RegisterScene("Spawning", [](Scene&) { CreateObject("S")->AddComponent<Spawner>(); });
  SceneManager::RegisterScene("Empty", [](Scene&) {});
  ASSERT_TRUE(app.LoadScene("Spawning"));
  ASSERT_TRUE(app.LoadScene("Empty"));
  // The late object has to be destroyed along with the old scene and must not leak into Empty.
  EXPECT_NE(IndexOf("OnDestroy MadeWhileGoing"), SIZE_MAX);
}

namespace {
// Awake that removes at once what is being woken: itself, its object, or a later component of
// the same build.
enum class Removes { Itself, ItsObject, ALaterSibling };
struct SelfRemover : Behaviour {
  // Static because AddComponent creates the component and Awake may run before the caller could
  // set a field on it; the test sets it beforehand.
  static inline Removes what = Removes::Itself;
  void Awake() override {
    gEvents.push_back("Awake remover");
    if (what == Removes::Itself) DestroyImmediate(this);
    if (what == Removes::ItsObject) DestroyImmediate(gameObject());
    // Relies on the recorder having been added but not yet woken, which holds in a scene build,
    // where waking waits until the builder is done.
    if (what == Removes::ALaterSibling) DestroyImmediate(gameObject()->GetComponent<Recorder>());
  }
  void OnEnable() override { gEvents.push_back("OnEnable remover"); }
};
}  // namespace

TEST(Lifecycle, AwakeMayDestroyImmediatelyWhatIsBeingWoken) {
  // Five combinations run, since the sibling case is skipped outside a build.
  for (bool inABuild : {false, true})
    for (Removes what : {Removes::Itself, Removes::ItsObject, Removes::ALaterSibling}) {
      if (what == Removes::ALaterSibling && !inABuild) continue;  // at run time it wakes alone
      SCOPED_TRACE(testing::Message() << "in a build " << inABuild << ", removes " << static_cast<int>(what));
      vtest::TestApp app;
      gEvents.clear();
      SelfRemover::what = what;
      Ref<GameObject> go;
      auto make = [&] {
        go = CreateObject("R");
        go->AddComponent<SelfRemover>();
        // Outside a build, Awake runs inside AddComponent and may already have destroyed the
        // object, turning the reference null. Inside a build it is still set here, so the recorder
        // is added and later goes with its object.
        if (go) go->AddComponent<Recorder>();
      };
      if (inABuild) {
        SceneManager::RegisterScene("Removing", [&](Scene&) { make(); });
        ASSERT_TRUE(app.LoadScene("Removing"));
      } else {
        make();
      }
      app.RunFrames(2);
      EXPECT_EQ(IndexOf("Awake remover"), 0u);
      EXPECT_EQ(static_cast<bool>(go), what != Removes::ItsObject);
      // Only a remover that is still there is enabled; only a recorder still there wakes and runs.
      EXPECT_EQ(IndexOf("OnEnable remover") != SIZE_MAX, what == Removes::ALaterSibling);
      // The recorder reaches its first Update only when the remover took out nothing but itself.
      EXPECT_EQ(IndexOf("Update R") != SIZE_MAX, what == Removes::Itself);
      if (what != Removes::Itself) {
        EXPECT_EQ(IndexOf("Awake R"), SIZE_MAX);
      }
    }
}
