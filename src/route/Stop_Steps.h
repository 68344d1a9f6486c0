#pragma once
// The door, brake and hostess steps at a stop read the same in the City and Off-road: each route
// handler runs them on its own groups (its `PBDD` and its level controller's `Map_System`). They are
// coroutines of the handler's component, so they stop with it.

#include "engine/Store.h"
#include "engine/Task.h"
#include "engine/World.h"
#include "state/Cross_Scene_Selection.h"
#include "state/Stored_Keys.h"

template <class Player>
struct Stop_Steps {
  // Coins go into the store; they reach the disk with the next flush.
  static void Add_Coins(Player& p, int amount) {
    engine::Store& store = p.GetWorld().store();
    store.SetInt(Stored_Keys::Bus_Coins, store.GetInt(Stored_Keys::Bus_Coins, 0) + amount);
  }

  // The middle door: saved progress is flushed, the panel goes, the bus is braked and the door opens
  // 3 s after the press.
  static engine::Task Middel(Player& p) {
    p.GetWorld().store().Flush();
    p.PBDD.Door.Middel_Door->SetActive(false);
    p.PBDD.Door.Main_Door_Panel->SetActive(false);
    p.StartSequence(p.RGIK());
    co_await engine::WaitGame(3);
    p.PBDD.Door.Door->SetBool("Door_Open", true);
    p.PBDD.Door.Door_Open->Play();
  }

  static engine::Task End(Player& p) {
    p.GetWorld().store().Flush();
    p.PBDD.Door.End_Door->SetActive(false);
    p.PBDD.Door.Thank_You_Sound->Play();
    p.PBDD.Door.Main_Door_Panel->SetActive(false);
    p.StartSequence(p.RGIK());
    co_await engine::WaitGame(3);
    p.PBDD.Door.Door->SetBool("Door_Open", true);
    p.PBDD.Door.Door_Open->Play();
  }

  static engine::Task RGIK(Player& p) {
    co_await engine::WaitGame(0.5);
    p.Brake_Bus();
  }

  // The hostess steps out, waits at the door and steps back in.
  static engine::Task Middel_Hostess(Player& p) {
    co_await engine::WaitGame(5);
    p.HA().Map_System.Player_Inside_Hostess.at(Cross_Scene_Selection::B_Choice).SetActive(false);
    p.PBDD.Player_Paint.Hostess_Out->SetActive(true);
    co_await engine::WaitGame(2.24);
    p.PBDD.Player_Paint.Hostess_Out->SetActive(false);
    p.PBDD.Player_Paint.Hostess_Idle->SetActive(true);
    co_await engine::WaitGame(13.56);
    p.PBDD.Player_Paint.Hostess_Idle->SetActive(false);
    p.PBDD.Player_Paint.Hostess_In->SetActive(true);
    co_await engine::WaitGame(2.24);
    p.PBDD.Player_Paint.Hostess_In->SetActive(false);
  }

  // At the end stop the hostess steps out and stays outside.
  static engine::Task End_Hostess(Player& p) {
    co_await engine::WaitGame(5);
    p.HA().Map_System.Player_Inside_Hostess.at(Cross_Scene_Selection::B_Choice).SetActive(false);
    p.PBDD.Player_Paint.End_Point_HO->SetActive(true);
    co_await engine::WaitGame(2.24);
    p.PBDD.Player_Paint.End_Point_HO->SetActive(false);
    p.PBDD.Player_Paint.Hostess_Idle->SetActive(true);
  }
};
