/*
 * Ties the speed of the tree's animator to the game view's pause flag, through a subscription made
 * once at start.
 */
#include "gameplay/Tree.h"

#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameViewController.h"

void Tree::Start() {
  GameObject* view = GameObject::Find("GameViewController");
  GameViewController* game = view ? view->GetComponent<GameViewController>() : nullptr;
  if (!game) {
    LogWarning("tree \"" + gameObject()->name() + "\" finds no game view; it never pauses");
    return;
  }
  Ref<Tree> self = MakeRef(this);
  game->IsPausing
      .Subscribe([self](bool paused) {
        if (!self) return;
        // The animator is looked up on each change, so a tree without one is passed over.
        if (Animator* animator = self->GetComponent<Animator>()) animator->SetSpeed(paused ? 0.0f : 1.0f);
      })
      .AddTo(lifetime());
}
