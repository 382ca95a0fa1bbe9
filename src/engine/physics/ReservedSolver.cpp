#include "engine/physics/ReservedSolver.h"

namespace hop {

void ReservedSolver::Reserve(int bodies, int contacts) {
    // One solver body per body and the shared fixed one; per contact point one contact row and
    // one friction row (one friction direction), each with its place in the solving order.
    m_tmpSolverBodyPool.reserve(bodies + 1);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(contacts);
}

}  // namespace hop
