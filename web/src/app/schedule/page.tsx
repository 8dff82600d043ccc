// The Schedule page (placeholder until the page itself is built).
import { PlaceholderPage } from "@/components/PlaceholderPage";

export default function Page() {
  return <PlaceholderPage title="Schedule" subtitle="Week and day plan with reminders." />;
}
