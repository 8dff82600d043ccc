// Whether the onboarding tour is due, and marking it due or done in the settings.
import { getSetting, setSetting } from "@/lib/settings";

/** Due unless the setting reads "1"; a setting that cannot be read counts as due. */
export const tourDue = (): Promise<boolean> => getSetting("onboarding_tour_complete").then((done) => !done, () => true);

export const makeTourDue = (): Promise<void> => setSetting("onboarding_tour_complete", false).then(() => {});

/** Failures are ignored: the tour simply shows again next time. */
export const markTourDone = (): Promise<void> => setSetting("onboarding_tour_complete", true).then(() => {}, () => {});
