// What each screen state brings up on entry and takes down on exit: the modules and managers of the login, the lobby
// and the table state, joined to the states in the order in which they must run.
#pragma once

class CGameStateManager;

namespace ScreenSteps
{

/// Joins the steps to the states that the machine has made, once, and lets the managers reach the dialog and the
/// mask.
void join(CGameStateManager& machine);

}
