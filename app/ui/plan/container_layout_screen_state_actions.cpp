/*
 * Hands the screen's small commands on to the state groups behind it: loader, first-run and port
 * choices go to the flags, while cell, zoom and group choices go to the plan. Nothing is computed
 * here.
 */
#include "ui/plan/container_layout_screen_state.h"

#include "ui/plan/container_layout_screen_scroll_controller.h"

void ContainerLayoutScreenState::showLoader()
{
    flags_->showLoader();
}

void ContainerLayoutScreenState::closeLoader()
{
    flags_->closeLoader();
}

void ContainerLayoutScreenState::switchLoader(bool visible)
{
    flags_->switchLoader(visible, screenFlags().longLoad);
}

void ContainerLayoutScreenState::selectCell(const BayDisplayData* cell)
{
    plan_->selectCell(cell);
}

void ContainerLayoutScreenState::zoomIn()
{
    plan_->zoomIn();
}

void ContainerLayoutScreenState::zoomOut(double step)
{
    plan_->zoomOut(step);
}

void ContainerLayoutScreenState::chooseBayGroup(int index)
{
    // Only a true answer scrolls the bays; after a false one the scroll position stays where it
    // was.
    if (plan_->chooseGroup(index))
        bayScrollController->animateToMaxExtent(300);
}

void ContainerLayoutScreenState::selectSearchHitGroup()
{
    plan_->chooseSearchHitGroup(marks().searchHits);
}

void ContainerLayoutScreenState::hideWelcomeCard()
{
    flags_->hideWelcomeCard();
}

void ContainerLayoutScreenState::endFirstRun()
{
    flags_->endFirstRun();
}

void ContainerLayoutScreenState::setQuitSaving(bool saving)
{
    flags_->setQuitSaving(saving);
}

void ContainerLayoutScreenState::choosePortToDelete(const std::string& port)
{
    flags_->choosePortToDelete(port);
}

void ContainerLayoutScreenState::closeReport()
{
    // The marks belong to another group than the report, so closing the report clears both.
    report_->closeReport();
    marks_->clearReportMarks();
}
