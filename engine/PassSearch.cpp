// Planning a pass and compiling its candidate search.

#include "engine/PassSearch.h"

void PassSearch::Compile(const CompiledConditions& conditions, int conditionIndex, RecordBytes recordBytes)
{
    search.reset();
    plan = conditions.PlanPass(conditionIndex, recordBytes);
    if (plan.watched.empty())
        return;
    search.emplace(plan.watched, conditions.Count(), conditions.Case(), conditions.Width(), recordBytes);
    if (!search->Ready()) {
        search.reset();
        plan.TryOnEveryRecord(plan.watched);
    }
}
