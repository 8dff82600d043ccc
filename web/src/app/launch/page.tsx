// The Launch page (placeholder until the page itself is built).
import { PlaceholderPage } from "@/components/PlaceholderPage";

export default function Page() {
  return <PlaceholderPage title="Launch" subtitle="Strategy, checklists and the content calendar." />;
}
